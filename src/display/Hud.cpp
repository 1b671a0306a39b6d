#include "display/Hud.h"

#include "match/Tick.h"

#include "display/Colour.h"
#include "display/GlyphAtlas.h"
#include "display/MenuPicture.h"

#include "assets/FilePath.h"
#include "match/MatchState.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cstdio>
#include <vector>

// Darker than the rovers' own paint, so the text reads on the white field.
static const Colour robotColours[] = {{0.15f, 0.15f, 0.85f, 1.0f}, {0.85f, 0.12f, 0.12f, 1.0f}};
static const Colour panelColour = {1.0f, 1.0f, 1.0f, 0.75f};
static const Colour textColour = {0.1f, 0.1f, 0.1f, 1.0f};
static const Colour warningColour = {0.8f, 0.1f, 0.1f, 1.0f};
// Round every text, so it reads over the dark walls as over the light floor.
static const Colour outlineColour = {1.0f, 1.0f, 1.0f, 1.0f};
static const Colour barBackColour = {0.75f, 0.75f, 0.75f, 1.0f};
// How bright the field, and the display on it, stay behind the menu; and the colour of its chosen
// item.
static const float menuFieldBrightness = 0.45f;
// The menu's panel is opaque, about as light as the help's panel over the darkened field: it then
// goes out in the text's own draw, and the first frame of a game that opens on the menu needs no
// way of drawing that the game's ordinary first frame does not.
static const Colour menuPanelColour = {0.84f, 0.84f, 0.84f, 1.0f};
static const float fullBrightness = 1.0f;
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

static void SetColour(const Colour& colour, float brightness = fullBrightness)
{
    glColor4f(colour.r * brightness, colour.g * brightness, colour.b * brightness, colour.a);
}

// Inside glBegin(GL_QUADS).
static void AddQuad(int x, int y, int width, int height, const Colour& colour, float brightness)
{
    SetColour(colour, brightness);
    glVertex2i(x, y);
    glVertex2i(x + width, y);
    glVertex2i(x + width, y + height);
    glVertex2i(x, y + height);
}

// The text of a draw, kept until the batch is flushed.
struct PendingText
{
    std::string text;
    int x;
    int y;
    Colour colour;
    float scale = 1.0f;
};

// The opaque boxes of the same draw, under its text.
struct PendingBox
{
    int x;
    int y;
    int width;
    int height;
    Colour colour;
};

// A draw's boxes and texts, sent in one go: on a software rasteriser each draw call costs about as
// much as the few pixels of a bar. The toolkit's glyphs stand in while the font is not built.
class TextBatch
{
public:
    explicit TextBatch(const GlyphAtlas& glyphs) : Glyphs(glyphs) {}

    int Width(const std::string& text) const
    {
        if (Glyphs.IsBuilt())
        {
            return Glyphs.Width(text.c_str());
        }
        return glutBitmapLength(textFont, reinterpret_cast<const unsigned char*>(text.c_str()));
    }

    void AddBox(int x, int y, int width, int height, const Colour& colour)
    {
        Boxes.push_back(PendingBox{x, y, width, height, colour});
    }

    // y is the baseline, from the window's bottom.
    void AddText(const std::string& text, int x, int y, const Colour& colour, float scale = 1.0f)
    {
        Texts.push_back(PendingText{text, x, y, colour, scale});
    }

    // Everything added so far, at a brightness: what is behind the menu is darkened with the
    // field.
    void Flush(float brightness = fullBrightness)
    {
        if (Glyphs.IsBuilt())
        {
            Glyphs.Begin();
            for (const PendingBox& box : Boxes)
            {
                SetColour(box.colour, brightness);
                Glyphs.DrawBox(box.x, box.y, box.width, box.height);
            }
            for (const PendingText& line : Texts)
            {
                SetColour(line.colour, brightness);
                Glyphs.DrawString(line.text.c_str(), line.x, line.y, line.scale);
            }
            Glyphs.End();
        }
        else
        {
            glDisable(GL_BLEND);
            glBegin(GL_QUADS);
            for (const PendingBox& box : Boxes)
            {
                AddQuad(box.x, box.y, box.width, box.height, box.colour, brightness);
            }
            glEnd();
            glEnable(GL_BLEND);
            // The toolkit's glyphs come at their one size.
            for (const PendingText& line : Texts)
            {
                SetColour(line.colour, brightness);
                glRasterPos2i(line.x, line.y);
                glutBitmapString(textFont,
                                 reinterpret_cast<const unsigned char*>(line.text.c_str()));
            }
        }
        Texts.clear();
        Boxes.clear();
    }

private:
    const GlyphAtlas& Glyphs;
    std::vector<PendingText> Texts;
    std::vector<PendingBox> Boxes;
};

static void DrawBox(int x, int y, int width, int height, const Colour& colour,
                    float brightness = fullBrightness)
{
    SetColour(colour, brightness);
    glRecti(x, y, x + width, y + height);
}

// The window's pixels as the coordinates, from its bottom left; PopWindowPixels gives the
// matrices back.
static void PushWindowPixels(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

static void PopWindowPixels()
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The menu's panel: down the window's left side from its bottom left corner, the whole height,
// its lines in the middle of it. The field is then drawn beside it alone, under one scissor, where
// on a software rasteriser the field kept off a panel in the window's middle cost nearly as much
// as the field drawn there.
struct PanelBox
{
    int width;
    int height;
    // The height of its lines and margins.
    int contentHeight;
};

static PanelBox PanelFor(const TextBatch& batch, const std::vector<std::string>& lines, int height)
{
    int widest = 0;
    for (const std::string& line : lines)
    {
        widest = std::max(widest, batch.Width(line));
    }
    PanelBox box;
    box.width = widest + 2 * margin;
    box.contentHeight = static_cast<int>(lines.size()) * lineHeight + 2 * margin;
    box.height = std::max(box.contentHeight, height);
    return box;
}

static std::vector<std::string> MenuLines(const std::string& title,
                                          const std::vector<std::string>& items, int selected,
                                          const std::string& message)
{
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
    return lines;
}

// The menu's panel: its items under the title, the chosen one marked and in its own colour, and a
// line of news under them. The field and the display beside it are drawn darkened.
struct MenuPanel
{
    PanelBox box;
    std::vector<PanelLine> lines;
};

static MenuPanel LayOutMenu(const TextBatch& batch, const std::string& title,
                            const std::vector<std::string>& items, int selected,
                            const std::string& message, int height)
{
    const std::vector<std::string> lines = MenuLines(title, items, selected, message);
    MenuPanel panel;
    panel.box = PanelFor(batch, lines, height);
    const int chosenLine = selected + 2;
    int y = (panel.box.height + panel.box.contentHeight) / 2 - margin - textHeight;
    for (std::size_t i = 0; i < lines.size(); i++)
    {
        const bool chosen = static_cast<int>(i) == chosenLine;
        panel.lines.push_back(
            PanelLine{lines[i], margin, y, chosen ? chosenItemColour : textColour});
        y -= lineHeight;
    }
    return panel;
}

bool Hud::MenuGoesAsPicture(int width, int height) const
{
    return MenuShown && MenuPictured && width == MenuWindowWidth && height == MenuWindowHeight;
}

ScreenBox Hud::FieldBox(int width, int height) const
{
    ScreenBox field;
    field.width = width;
    field.height = height;
    if (!MenuShown)
    {
        return field;
    }
    // A menu changed since the frame was prepared is laid out again, as Draw lays it out.
    int panelWidth = MenuWidth;
    if (!MenuLaidOut || width != MenuWindowWidth || height != MenuWindowHeight)
    {
        panelWidth =
            LayOutMenu(TextBatch(Glyphs), MenuTitle, MenuItems, MenuSelected, MenuMessage, height)
                .box.width;
    }
    field.x = std::min(width, panelWidth);
    field.width = width - field.x;
    return field;
}

void Hud::ShowMenu(const std::string& title, const std::vector<std::string>& items, int selected,
                   const std::string& message)
{
    // The same menu shown again keeps its picture, also after it was hidden.
    if (title != MenuTitle || items != MenuItems || selected != MenuSelected ||
        message != MenuMessage)
    {
        MenuPictured = false;
        MenuLaidOut = false;
    }
    MenuShown = true;
    MenuTitle = title;
    MenuItems = items;
    MenuSelected = selected;
    MenuMessage = message;
}

float Hud::FieldBrightness() const
{
    return MenuShown ? menuFieldBrightness : fullBrightness;
}

void Hud::Prepare(int width, int height)
{
    if (FramesPrepared <= 1)
    {
        FramesPrepared++;
    }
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
    if (!MenuShown || MenuGoesAsPicture(width, height))
    {
        return;
    }
    // What the picture holds, if anything, is another menu's or another window size's.
    MenuPictured = false;
    const MenuPanel panel =
        LayOutMenu(TextBatch(Glyphs), MenuTitle, MenuItems, MenuSelected, MenuMessage, height);
    MenuLaidOut = true;
    MenuWindowWidth = width;
    MenuWindowHeight = height;
    MenuWidth = panel.box.width;
    // Not in the first frame, which is not to wait for a way of drawing the game's ordinary first
    // frame does not use: its menu goes out as glyphs, over the rest.
    if (Glyphs.IsBuilt() && FramesPrepared > 1)
    {
        MenuImage.Show(Glyphs, panel.box.width, panel.box.height, menuPanelColour, panel.lines);
        MenuPictured = MenuImage.IsLoaded();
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
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    PushWindowPixels(width, height);

    // Beside the menu's panel, as the field is, so that no text runs under its edge.
    const ScreenBox field = FieldBox(width, height);
    glTranslatef(static_cast<float>(field.x), static_cast<float>(field.y), 0.0f);
    const HudLayout layout = Layout(field.width, field.height, now);
    const float behind = FieldBrightness();
    TextBatch batch(Glyphs);
    for (const ScreenBox& panel : {layout.bannerPanel, layout.helpPanel})
    {
        if (!panel.IsEmpty())
        {
            DrawBox(panel.x, panel.y, panel.width, panel.height, panelColour, behind);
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
        batch.AddBox(bar.x + filled, bar.y, bar.width - filled, bar.height, barBackColour);
        batch.AddBox(bar.x, bar.y, filled, bar.height, robotColours[i]);
    }
    // Every outline under every text, so no outline covers a neighbour's glyphs: the text moved a
    // step each way along the axes, which parts it from a dark wall at half the pixels of all
    // eight steps round it.
    static const int outlineSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const PlacedText& text : layout.texts)
    {
        for (const auto& step : outlineSteps)
        {
            batch.AddText(text.text, text.x + step[0] * hudOutline,
                          text.baseline + step[1] * hudOutline, outlineColour, text.scale);
        }
    }
    for (const PlacedText& text : layout.texts)
    {
        batch.AddText(text.text, text.x, text.baseline, ColourOf(text, Result, Round), text.scale);
    }
    if (MenuShown)
    {
        // What is beside the menu is darkened with the field.
        batch.Flush(menuFieldBrightness);
        glLoadIdentity();
    }
    if (MenuGoesAsPicture(width, height))
    {
        glDisable(GL_BLEND);
        MenuImage.Draw(0, 0);
    }
    else if (MenuShown)
    {
        const MenuPanel menu =
            LayOutMenu(TextBatch(Glyphs), MenuTitle, MenuItems, MenuSelected, MenuMessage, height);
        const PanelBox& box = menu.box;
        batch.AddBox(0, 0, box.width, box.height, menuPanelColour);
        for (const PanelLine& line : menu.lines)
        {
            batch.AddText(line.text, line.x, line.y, line.colour);
        }
    }
    batch.Flush();
    PopWindowPixels();
    glPopAttrib();
}
