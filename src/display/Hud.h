#pragma once

#include "arena/MatchEvent.h"
#include "display/GlyphAtlas.h"

#include <string>
#include <vector>

struct MatchState;

// What the players read over the picture: each rover's name and hit points, the winner once a
// rover is defeated, the matches won, and the game's own notes (help, pause, a passing notice).
// Drawn in window pixels, over whatever the scene left. It learns of the match from the step's
// events, so it never needs to watch the state change.
class Hud
{
public:
    Hud();

    // A new match: full hit points, no winner; the tally stays.
    void Start(const MatchState& state);
    // The events of a tick just stepped, with the state they left.
    void Hear(const MatchEvents& events, const MatchState& state);
    // The match was put back to a state seen before, as a replay's jump does: what it shows is
    // read from the state, and the tally does not count a defeat seen again.
    void Restore(const MatchState& state);

    void SetRobotLabel(int robot, const std::string& label);
    void SetHelp(const std::vector<std::string>& lines) { HelpLines = lines; }
    void ToggleHelp() { HelpShown = !HelpShown; }
    bool IsHelpShown() const { return HelpShown; }
    void SetPaused(bool paused) { Paused = paused; }
    // Off while a replay plays, where F2 is not the viewer's.
    void SetNewMatchOffered(bool offered) { NewMatchOffered = offered; }
    // A line shown for a moment from now, in the program's milliseconds.
    void Notify(const std::string& text, long long now);

    // Before the scene of a frame: the first call reads the font into its texture. The window's
    // size, which the font once needed, is taken and left unused.
    void Prepare(int width, int height);
    // Expects nothing of the matrices; leaves them and the state it changes as it found them.
    void Draw(int width, int height, long long now) const;

    // What it shows, for the tests and the window title alike.
    int GetShownHitPoints(int robot) const { return ShownHitPoints[robot]; }
    std::string GetBanner() const;
    int GetWins(int robot) const { return Wins[robot]; }

private:
    enum Outcome
    {
        Playing,
        Won,
        Drawn
    };

    void Decide(const MatchState& state, bool counted);

    static const int robotCount = 2;

    int ShownHitPoints[robotCount];
    int StartHitPoints[robotCount];
    std::string Labels[robotCount];
    Outcome Result;
    int Winner;
    // Until every defeated rover's explosion has ended, a new match is not offered.
    bool ExplosionsOver;
    int Wins[robotCount];
    int Draws;
    std::vector<std::string> HelpLines;
    bool HelpShown;
    bool Paused;
    bool NewMatchOffered;
    std::string Notice;
    long long NoticeUntil;
    long long HintUntil;
    GlyphAtlas Glyphs;
    bool GlyphsTried = false;
};
