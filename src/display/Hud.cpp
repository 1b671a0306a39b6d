#include "display/Hud.h"

#include "match/Tick.h"

#include "display/GlyphAtlas.h"

#include "assets/FilePath.h"
#include "match/MatchState.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cstdio>
#include <vector>

struct Colour
{
    float r, g, b, a;
};

// Darker than the rovers' own paint, so the text reads on the white field.
static const Colour robotColours[] = {{0.15f, 0.15f, 0.85f, 1.0f}, {0.85f, 0.12f, 0.12f, 1.0f}};
static const Colour panelColour = {1.0f, 1.0f, 1.0f, 0.75f};
static const Colour textColour = {0.1f, 0.1f, 0.1f, 1.0f};
static const Colour warningColour = {0.8f, 0.1f, 0.1f, 1.0f};
// Round every text, so it reads over the dark walls as over the light floor.
static const Colour outlineColour = {1.0f, 1.0f, 1.0f, 1.0f};
static const Colour barBackColour = {0.75f, 0.75f, 0.75f, 1.0f};
// What the menu darkens the field with, and the colour of its chosen item.
static const Colour menuShadeColour = {0.0f, 0.0f, 0.0f, 0.55f};
static const Colour chosenItemColour = {0.15f, 0.15f, 0.85f, 1.0f};

static void* const textFont = GLUT_BITMAP_HELVETICA_18;
static const int textHeight = 18;
static const int lineHeight = 22;
static const int margin = 10;

static const long long hintMilliseconds = 5000;
static const long long noticeMilliseconds = 2000;
static const char* const hintText = "F1: controls";
static const char* const newMatchText = "F2: new match   F10: menu";
static const char* const newMatchShortText = "F2: new match";
static const char* const pausedText = "Paused";
static const char* const fontFile = "data/font.bmp";

Hud::Hud()
    : ShownHitPoints{0, 0}, StartHitPoints{0, 0}, ExplosionsOver(false), HelpShown(false),
      Paused(false), NewMatchOffered(true), NoticeUntil(0), HintUntil(hintMilliseconds)
{
}

void Hud::Start(const MatchState& state)
{
    for (int i = 0; i < robotCount && i < state.Robots.Count(); i++)
    {
        const Robot& robot = state.Robots.Get(i);
        StartHitPoints[i] = std::max(1, robot.GetHitPoints());
        ShownHitPoints[i] = std::max(0, robot.GetHitPoints());
        Names[i] = robot.GetName();
        if (Labels[i].empty())
        {
            Labels[i] = robot.GetName();
        }
    }
    Result = state.Result;
    Round = state.Round;
    ExplosionsOver = false;
}

void Hud::SetRobotLabel(int robot, const std::string& label)
{
    if (robot >= 0 && robot < robotCount)
    {
        Labels[robot] = label;
    }
}

void Hud::Hear(const MatchEvents& events, const MatchState& state)
{
    bool defeated = false;
    for (const MatchEvent& event : events)
    {
        if (event.robot < 0 || event.robot >= robotCount)
        {
            continue;
        }
        switch (event.kind)
        {
        case EventKind::Hit:
            ShownHitPoints[event.robot] = std::max(0, state.Robots.Get(event.robot).GetHitPoints());
            break;
        case EventKind::Defeat:
            defeated = true;
            break;
        case EventKind::RobotGone:
            ExplosionsOver = true;
            break;
        default:
            break;
        }
    }
    if (defeated)
    {
        Result = state.Result;
    }
    // A new round puts the rovers back with their points, which no hit says.
    if (state.Round.number != Round.number)
    {
        for (int i = 0; i < robotCount && i < state.Robots.Count(); i++)
        {
            ShownHitPoints[i] = std::max(0, state.Robots.Get(i).GetHitPoints());
        }
    }
    Round = state.Round;
    if (ExplosionsOver)
    {
        // A draw waits for both.
        for (int i = 0; i < robotCount && i < state.Robots.Count(); i++)
        {
            if (state.Robots.Get(i).IsExploding())
            {
                ExplosionsOver = false;
            }
        }
    }
}

void Hud::Restore(const MatchState& state)
{
    for (int i = 0; i < robotCount && i < state.Robots.Count(); i++)
    {
        ShownHitPoints[i] = std::max(0, state.Robots.Get(i).GetHitPoints());
    }
    Result = state.Result;
    Round = state.Round;
    ExplosionsOver = Result.outcome != MatchOutcome::Playing;
    for (int i = 0; i < robotCount && i < state.Robots.Count(); i++)
    {
        if (state.Robots.Get(i).IsExploding())
        {
            ExplosionsOver = false;
        }
    }
}

void Hud::Notify(const std::string& text, long long now)
{
    Notice = text;
    NoticeUntil = now + noticeMilliseconds;
}

std::string Hud::GetBanner() const
{
    if (Result.outcome == MatchOutcome::Won)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "Rover %d wins", Result.winner + 1);
        return text;
    }
    if (Result.outcome == MatchOutcome::Draw)
    {
        return "Draw";
    }
    return std::string();
}

std::string Hud::GetRoundBanner() const
{
    if (Round.countdown <= 0 || Result.outcome != MatchOutcome::Playing)
    {
        return std::string();
    }
    const long long seconds = (Round.countdown + ticksPerSecond - 1) / ticksPerSecond;
    char text[96];
    if (Round.result.outcome == MatchOutcome::Won)
    {
        std::snprintf(text, sizeof(text), "Rover %d takes round %d, %d : %d   Round %d in %lld",
                      Round.result.winner + 1, Round.number, Round.wins[0], Round.wins[1],
                      Round.number + 1, seconds);
    }
    else
    {
        std::snprintf(text, sizeof(text), "Round %d drawn   Round %d in %lld", Round.number,
                      Round.number + 1, seconds);
    }
    return text;
}

static void SetColour(const Colour& colour)
{
    glColor4f(colour.r, colour.g, colour.b, colour.a);
}

static const GlyphAtlas* glyphs = nullptr;

static int TextWidth(const std::string& text)
{
    if (glyphs != nullptr && glyphs->IsBuilt())
    {
        return glyphs->Width(text.c_str());
    }
    return glutBitmapLength(textFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// Inside glBegin(GL_QUADS).
static void AddQuad(int x, int y, int width, int height, const Colour& colour)
{
    SetColour(colour);
    glVertex2i(x, y);
    glVertex2i(x + width, y);
    glVertex2i(x + width, y + height);
    glVertex2i(x, y + height);
}

// The text of a draw, kept until FlushText sends it all in one draw.
struct PendingText
{
    std::string text;
    int x;
    int y;
    Colour colour;
    float scale = 1.0f;
};

static std::vector<PendingText> pendingText;

// The opaque boxes of the same draw, under its text.
struct PendingBox
{
    int x;
    int y;
    int width;
    int height;
    Colour colour;
};

static std::vector<PendingBox> pendingBoxes;

static void AddBar(int x, int y, int width, int height, const Colour& colour)
{
    pendingBoxes.push_back(PendingBox{x, y, width, height, colour});
}

// y is the baseline, from the window's bottom.
static void DrawText(const std::string& text, int x, int y, const Colour& colour)
{
    pendingText.push_back(PendingText{text, x, y, colour});
}

static void FlushText()
{
    if (glyphs != nullptr && glyphs->IsBuilt())
    {
        glyphs->Begin();
        for (const PendingBox& box : pendingBoxes)
        {
            SetColour(box.colour);
            glyphs->DrawBox(box.x, box.y, box.width, box.height);
        }
        for (const PendingText& line : pendingText)
        {
            SetColour(line.colour);
            glyphs->DrawString(line.text.c_str(), line.x, line.y, line.scale);
        }
        glyphs->End();
    }
    else
    {
        glDisable(GL_BLEND);
        glBegin(GL_QUADS);
        for (const PendingBox& box : pendingBoxes)
        {
            AddQuad(box.x, box.y, box.width, box.height, box.colour);
        }
        glEnd();
        glEnable(GL_BLEND);
        // The toolkit's glyphs come at their one size.
        for (const PendingText& line : pendingText)
        {
            SetColour(line.colour);
            glRasterPos2i(line.x, line.y);
            glutBitmapString(textFont, reinterpret_cast<const unsigned char*>(line.text.c_str()));
        }
    }
    pendingText.clear();
    pendingBoxes.clear();
}

static void DrawBox(int x, int y, int width, int height, const Colour& colour)
{
    SetColour(colour);
    glRecti(x, y, x + width, y + height);
}

// A panel of lines in the middle of the window; the highlighted one, if any, in its own colour.
static void DrawLines(const std::vector<std::string>& lines, int width, int height,
                      int highlighted = -1)
{
    // What is under the panel goes first, so the panel covers it.
    FlushText();
    int widest = 0;
    for (const std::string& line : lines)
    {
        widest = std::max(widest, TextWidth(line));
    }
    const int panelWidth = widest + 2 * margin;
    const int panelHeight = static_cast<int>(lines.size()) * lineHeight + 2 * margin;
    const int left = std::max(0, (width - panelWidth) / 2);
    const int bottom = std::max(0, (height - panelHeight) / 2);
    DrawBox(left, bottom, panelWidth, panelHeight, panelColour);
    int y = bottom + panelHeight - margin - textHeight;
    for (std::size_t i = 0; i < lines.size(); i++)
    {
        const bool chosen = static_cast<int>(i) == highlighted;
        DrawText(lines[i], left + margin, y, chosen ? chosenItemColour : textColour);
        y -= lineHeight;
    }
}

// Items of the menu, the chosen one marked, over a panel in the middle of the window.
static void DrawMenu(const std::string& title, const std::vector<std::string>& items, int selected,
                     const std::string& message, int width, int height)
{
    FlushText();
    DrawBox(0, 0, width, height, menuShadeColour);
    std::vector<std::string> lines;
    lines.push_back(title);
    lines.push_back(std::string());
    for (std::size_t i = 0; i < items.size(); i++)
    {
        lines.push_back((static_cast<int>(i) == selected ? "> " : "   ") + items[i]);
    }
    if (!message.empty())
    {
        lines.push_back(std::string());
        lines.push_back(message);
    }
    DrawLines(lines, width, height, selected + 2);
}

void Hud::ShowMenu(const std::string& title, const std::vector<std::string>& items, int selected,
                   const std::string& message)
{
    MenuShown = true;
    MenuTitle = title;
    MenuItems = items;
    MenuSelected = selected;
    MenuMessage = message;
}

void Hud::Prepare(int, int)
{
    if (!Glyphs.IsBuilt() && !GlyphsTried)
    {
        GlyphsTried = true;
        Glyphs.Load(LocalPath(fontFile).c_str());
        if (Glyphs.IsBuilt())
        {
            Metrics = Glyphs.GetMetrics();
        }
        else
        {
            int advances[FontMetrics::glyphCount];
            for (int i = 0; i < FontMetrics::glyphCount; i++)
            {
                advances[i] = glutBitmapWidth(textFont, FontMetrics::firstGlyph + i);
            }
            Metrics.Take(advances);
        }
    }
}

// The round's result in fewer words, down to the count alone.
static std::vector<std::string> RoundBannerWordings(const RoundState& round,
                                                    const std::string& full)
{
    const long long seconds = (round.countdown + ticksPerSecond - 1) / ticksPerSecond;
    char count[48];
    std::snprintf(count, sizeof(count), "Round %d in %lld", round.number + 1, seconds);
    return {full, count};
}

static std::string TwoDigitTime(long long ticks)
{
    const long long seconds = ticks / ticksPerSecond;
    char text[32];
    std::snprintf(text, sizeof(text), "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::vector<HudText> Hud::Texts(long long now) const
{
    std::vector<HudText> texts;
    const HudSlot corners[robotCount] = {HudSlot::Rover1, HudSlot::Rover2};
    for (int i = 0; i < robotCount; i++)
    {
        const std::string points = std::to_string(ShownHitPoints[i]);
        HudText corner{corners[i], {Labels[i] + "  " + points}};
        if (!Names[i].empty() && Names[i] != Labels[i])
        {
            corner.wordings.push_back(Names[i] + "  " + points);
        }
        corner.wordings.push_back(points);
        texts.push_back(corner);
    }
    if (AnyCounted(Tally))
    {
        char score[32];
        std::snprintf(score, sizeof(score), "%d : %d", Tally.wins[0], Tally.wins[1]);
        texts.push_back(HudText{HudSlot::Tally, {std::string("wins  ") + score, score}});
    }
    texts.insert(texts.end(), StatusLines.begin(), StatusLines.end());
    if (Result.outcome != MatchOutcome::Playing)
    {
        texts.push_back(HudText{HudSlot::Banner, {GetBanner()}});
        if (ExplosionsOver && NewMatchOffered)
        {
            texts.push_back(HudText{HudSlot::Offer, {newMatchText, newMatchShortText}});
        }
    }
    else if (Round.countdown > 0)
    {
        texts.push_back(HudText{HudSlot::Banner, RoundBannerWordings(Round, GetRoundBanner())});
    }
    else if (Paused)
    {
        texts.push_back(HudText{HudSlot::Banner, {pausedText}});
    }
    if (HelpShown && !MenuShown)
    {
        for (const std::string& line : HelpLines)
        {
            texts.push_back(HudText{HudSlot::Help, {line}});
        }
    }
    else if (!MenuShown && now < HintUntil)
    {
        texts.push_back(HudText{HudSlot::Hint, {hintText}});
    }
    if (now < NoticeUntil && !Notice.empty())
    {
        texts.push_back(HudText{HudSlot::Notice, {Notice}});
    }
    return texts;
}

HudLayout Hud::Layout(int width, int height, long long now) const
{
    return LayOutHud(width, height, Texts(now), Metrics);
}

HudText ReplayStatusLine(long long ticksPlayed, long long length)
{
    const std::string played = TwoDigitTime(ticksPlayed);
    const std::string whole = TwoDigitTime(length);
    return HudText{HudSlot::Status,
                   {"Replay  " + played + " / " + whole, "Replay " + played + "/" + whole}};
}

static Colour ColourOf(const PlacedText& text, const MatchResult& result, const RoundState& round)
{
    if (text.warning)
    {
        return warningColour;
    }
    switch (text.slot)
    {
    case HudSlot::Rover1:
        return robotColours[0];
    case HudSlot::Rover2:
        return robotColours[1];
    case HudSlot::Banner:
        if (result.outcome == MatchOutcome::Won)
        {
            return robotColours[result.winner];
        }
        if (result.outcome == MatchOutcome::Playing && round.countdown > 0 &&
            round.result.outcome == MatchOutcome::Won)
        {
            return robotColours[round.result.winner];
        }
        return textColour;
    default:
        return textColour;
    }
}

void Hud::Draw(int width, int height, long long now) const
{
    glyphs = &Glyphs;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const HudLayout layout = Layout(width, height, now);
    for (const ScreenBox& panel : {layout.bannerPanel, layout.helpPanel})
    {
        if (!panel.IsEmpty())
        {
            DrawBox(panel.x, panel.y, panel.width, panel.height, panelColour);
        }
    }
    // Both bars in one draw with the text, opaque: on a software rasteriser each draw call costs
    // about as much as the few pixels of a bar.
    for (int i = 0; i < robotCount; i++)
    {
        const ScreenBox& bar = layout.bars[i];
        if (bar.IsEmpty())
        {
            continue;
        }
        const int filled =
            std::min(bar.width, bar.width * ShownHitPoints[i] / std::max(1, StartHitPoints[i]));
        AddBar(bar.x + filled, bar.y, bar.width - filled, bar.height, barBackColour);
        AddBar(bar.x, bar.y, filled, bar.height, robotColours[i]);
    }
    // Every outline under every text, so no outline covers a neighbour's glyphs: the text moved a
    // step each way along the axes, which parts it from a dark wall at half the pixels of all
    // eight steps round it.
    static const int outlineSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const PlacedText& text : layout.texts)
    {
        for (const auto& step : outlineSteps)
        {
            pendingText.push_back(PendingText{text.text, text.x + step[0] * hudOutline,
                                              text.baseline + step[1] * hudOutline, outlineColour,
                                              text.scale});
        }
    }
    for (const PlacedText& text : layout.texts)
    {
        pendingText.push_back(PendingText{text.text, text.x, text.baseline,
                                          ColourOf(text, Result, Round), text.scale});
    }
    if (MenuShown)
    {
        DrawMenu(MenuTitle, MenuItems, MenuSelected, MenuMessage, width, height);
    }
    FlushText();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
