#pragma once

#include "arena/MatchEvent.h"
#include "display/FontMetrics.h"
#include "display/GlyphAtlas.h"
#include "display/HudLayout.h"
#include "display/MenuPicture.h"
#include "match/MatchResult.h"
#include "match/MatchState.h"
#include "match/MatchTally.h"

#include <string>
#include <vector>

struct MatchState;

// What the players read over the picture: each rover's name and hit points, the match's result
// once decided, the matches won, and the game's own notes (help, pause, a passing notice). Drawn in
// window pixels, over whatever the scene left, each text where LayOutHud puts it for the window's
// size. It learns of the match from the step's events and the result the rules decided, so it
// never needs to watch the state change.
class Hud
{
public:
    Hud();

    // A new match: full hit points, no winner.
    void Start(const MatchState& state);
    // The events of a tick just stepped, with the state they left.
    void Hear(const MatchEvents& events, const MatchState& state);
    // The match was put back to a state seen before, as a replay's jump does: what it shows is
    // read from the state.
    void Restore(const MatchState& state);

    void SetRobotLabel(int robot, const std::string& label);
    // The matches won as their owner counts them.
    void SetTally(const MatchTally& tally) { Tally = tally; }
    void SetHelp(const std::vector<std::string>& lines) { HelpLines = lines; }
    void ToggleHelp() { HelpShown = !HelpShown; }
    bool IsHelpShown() const { return HelpShown; }
    void SetPaused(bool paused) { Paused = paused; }
    // Off while a replay plays, where F2 is not the viewer's.
    void SetNewMatchOffered(bool offered) { NewMatchOffered = offered; }
    // The front door, down the window's left side, with the field darkened beside it: a title,
    // the items with one chosen, and a line of news under them.
    void ShowMenu(const std::string& title, const std::vector<std::string>& items, int selected,
                  const std::string& message);
    void HideMenu() { MenuShown = false; }
    bool IsMenuShown() const { return MenuShown; }
    // How bright the field is to be drawn: darkened behind the menu, fully otherwise.
    float FieldBrightness() const;
    // A line shown for a moment from now, in the program's milliseconds.
    void Notify(const std::string& text, long long now);
    // The lines of the way the match is played (a replay's place, the network's state), each on
    // a line of its own under the tally, until they are set again.
    void SetStatus(const std::vector<HudText>& lines) { StatusLines = lines; }

    // Before the scene of a frame: the first call reads the font into its texture, and the menu's
    // panel is laid out and painted whenever it or the window's size changes.
    void Prepare(int width, int height);
    // Where the field is to be drawn in a window of the size, after Prepare: all of it, or beside
    // the menu's panel.
    ScreenBox FieldBox(int width, int height) const;
    // Expects nothing of the matrices; leaves them and the state it changes as it found them.
    void Draw(int width, int height, long long now) const;
    // Where Draw puts each text in a window of the size, with the font Prepare read.
    HudLayout Layout(int width, int height, long long now) const;
    // Every text it would show now, in each of its wordings.
    std::vector<HudText> Texts(long long now) const;
    const FontMetrics& GetMetrics() const { return Metrics; }

    // What it shows, for the tests and the window title alike.
    int GetShownHitPoints(int robot) const { return ShownHitPoints[robot]; }
    std::string GetBanner() const;
    // Between rounds: the round's result and the count to the next one; empty otherwise.
    std::string GetRoundBanner() const;

private:
    static const int robotCount = 2;

    // Whether the menu goes out as its picture in a window this size.
    bool MenuGoesAsPicture(int width, int height) const;

    int ShownHitPoints[robotCount];
    int StartHitPoints[robotCount];
    std::string Labels[robotCount];
    std::string Names[robotCount];
    MatchResult Result;
    RoundState Round;
    // Until every defeated rover's explosion has ended, a new match is not offered.
    bool ExplosionsOver;
    MatchTally Tally;
    std::vector<std::string> HelpLines;
    bool HelpShown;
    bool Paused;
    bool NewMatchOffered;
    std::string Notice;
    long long NoticeUntil;
    long long HintUntil;
    bool MenuShown = false;
    std::string MenuTitle;
    std::vector<std::string> MenuItems;
    int MenuSelected = 0;
    std::string MenuMessage;
    std::vector<HudText> StatusLines;
    GlyphAtlas Glyphs;
    MenuPicture MenuImage;
    // Whether the menu as last shown is laid out, and the picture holds it, for a window of this
    // size with its panel this wide. A menu that changed is laid out and painted at the next
    // frame's Prepare; until it is painted it goes out as glyphs.
    bool MenuLaidOut = false;
    bool MenuPictured = false;
    int MenuWindowWidth = 0;
    int MenuWindowHeight = 0;
    int MenuWidth = 0;
    FontMetrics Metrics;
    bool GlyphsTried = false;
    // Up to 2: whether this is the first frame.
    int FramesPrepared = 0;
};

// A replay's line: where in it the viewer is, and how long it is.
HudText ReplayStatusLine(long long ticksPlayed, long long length);
