/*
 * Works out where the display's texts, bars and panels go in a window of a given size, in pixels
 * counted up from the bottom left, and draws nothing itself. LayOutHud takes the texts slot by
 * slot: FitText picks wording and scale for the single rows, the help and the banner have searches
 * of their own, and Place turns a box's corner into the box and the pen's start. The top rows push
 * lowest down, the bottom rows push floor up, and the middle gets what is left, so a slot must be
 * placed before those that give way to it.
 */
#include "display/HudLayout.h"

#include <algorithm>

// The font's own size is the first choice; a text that does not fit loses words first, and only
// then is drawn smaller. The banner is drawn at twice the size where there is room.
static const float fullScale = 1.0f;
static const float smallScale = 0.75f;
static const float bannerScale = 2.0f;
// Largest first, since the searches stop at the first scale that fits.
static const float textScales[] = {fullScale, smallScale};
static const float bannerScales[] = {bannerScale, fullScale, smallScale};

static const int margin = 10;
static const int gap = 8;
// The font's baseline below the window's top, as it always stood.
static const int topBaselineDepth = 28;
static const int lineHeight = 22;
static const int lineSpacing = 2;
static const int barWidth = 160;
static const int minBarWidth = 40;
static const int barHeight = 10;
// The bar's top below its text's baseline.
static const int barDrop = 6;
static const int panelPadding = 10;
// Lines of the help too long for the window go on, indented, on the next.
static const char* const wrapIndent = "  ";

// The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to 10
// and one starting at 10 are apart. An empty box overlaps nothing.
bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// Touching the edge still counts as inside: at width 640 a box at x 600 may be 40 wide, but not
// 41.
bool InsideWindow(const ScreenBox& box, int width, int height)
{
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}

std::vector<ScreenBox> HudLayout::Boxes() const
{
    std::vector<ScreenBox> boxes;
    for (const ScreenBox& bar : bars)
    {
        if (!bar.IsEmpty())
        {
            boxes.push_back(bar);
        }
    }
    if (!bannerPanel.IsEmpty())
    {
        boxes.push_back(bannerPanel);
    }
    if (!helpPanel.IsEmpty())
    {
        boxes.push_back(helpPanel);
    }
    for (const PlacedText& text : texts)
    {
        // The banner and the help lie on panels already in the list, so their own boxes would
        // overlap those. The offer stands below its panel and does count.
        if (text.slot != HudSlot::Banner && text.slot != HudSlot::Help)
        {
            boxes.push_back(text.box);
        }
    }
    return boxes;
}

// For status and help this is the top row, as they are placed from the top down. The pointer leads
// into texts, so it holds only while the layout lives and its texts are not changed; it is null
// where the slot got no text.
const PlacedText* HudLayout::Find(HudSlot slot) const
{
    for (const PlacedText& text : texts)
    {
        if (text.slot == slot)
        {
            return &text;
        }
    }
    return nullptr;
}

// Rounds up, so a box is not smaller than what it holds: 22 at 0.75 is 16.5, plus 0.999 is 17.499,
// cut to 17. A whole product stays as it is.
static int Scaled(int pixels, float scale)
{
    return static_cast<int>(pixels * scale + 0.999f);
}

// Slack and outline are added on both sides unscaled, so a box does not shrink in proportion to
// its text.
static int BoxWidth(const FontMetrics& font, const std::string& text, float scale)
{
    return Scaled(font.Width(text.c_str()), scale) + 2 * (FontMetrics::slack + hudOutline);
}

static int BoxHeight(float scale)
{
    return Scaled(FontMetrics::ascent + FontMetrics::descent, scale) + 2 * hudOutline;
}

// The pen's place for a box whose left edge and bottom are given.
static PlacedText Place(HudSlot slot, const std::string& text, float scale, int left, int bottom,
                        const FontMetrics& font)
{
    PlacedText placed;
    placed.slot = slot;
    placed.text = text;
    placed.scale = scale;
    placed.warning = false;
    // LeftOfPen and BottomOfBaseline undo this sum and the next, so a change here needs the same
    // change there.
    placed.x = left + FontMetrics::slack + hudOutline;
    placed.baseline = bottom + hudOutline + Scaled(FontMetrics::descent, scale);
    placed.box = ScreenBox{left, bottom, BoxWidth(font, text, scale), BoxHeight(scale)};
    return placed;
}

// The box of a text whose pen starts at x on the baseline.
static int LeftOfPen(int x)
{
    return x - FontMetrics::slack - hudOutline;
}

static int BottomOfBaseline(int baseline, float scale)
{
    return baseline - Scaled(FontMetrics::descent, scale) - hudOutline;
}

// The width is that of the whole box, slack and outline included, not of the text alone.
struct Fitted
{
    bool found = false;
    std::string text;
    float scale = fullScale;
    int width = 0;
};

// The first wording that fits at the largest scale that lets any; failing all, the last one at the
// smallest scale with words dropped from its end.
static Fitted FitText(const HudText* text, int room, const FontMetrics& font)
{
    Fitted fitted;
    // A slot with no text comes back as not found, so callers pass the result of One on unchecked.
    if (text == nullptr)
    {
        return fitted;
    }
    const std::vector<std::string>& wordings = text->wordings;
    // With the scales outside and the wordings inside, a shorter wording at full size wins over
    // the full wording at three quarters. The banner's search nests them the other way round.
    for (const float scale : textScales)
    {
        for (const std::string& wording : wordings)
        {
            const int width = BoxWidth(font, wording, scale);
            if (width <= room)
            {
                fitted.found = true;
                fitted.text = wording;
                fitted.scale = scale;
                fitted.width = width;
                return fitted;
            }
        }
    }
    if (wordings.empty())
    {
        return fitted;
    }
    // This wording has already failed whole at the small scale, so a word goes before the first
    // measuring: "F2: new match" is tried as "F2: new", then as "F2:". A last word with no space
    // before it is erased whole, which ends the loop with nothing found.
    std::string shorter = wordings.back();
    const float scale = smallScale;
    while (!shorter.empty())
    {
        const std::size_t space = shorter.find_last_of(' ');
        shorter.erase(space == std::string::npos ? 0 : space);
        // Two spaces in a row, as between a rover's name and its points, would otherwise leave one
        // at the end that counts in the width.
        while (!shorter.empty() && shorter.back() == ' ')
        {
            shorter.pop_back();
        }
        if (!shorter.empty() && BoxWidth(font, shorter, scale) <= room)
        {
            fitted.found = true;
            fitted.text = shorter;
            fitted.scale = scale;
            fitted.width = BoxWidth(font, shorter, scale);
            return fitted;
        }
    }
    return fitted;
}

// The help's lines broken at spaces to fit the room, the broken parts indented.
static std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int room,
                                        float scale, const FontMetrics& font)
{
    std::vector<std::string> wrapped;
    for (const std::string& line : lines)
    {
        std::string rest = line;
        bool first = true;
        while (true)
        {
            const std::string prefix = first ? "" : wrapIndent;
            // The indent counts against the room. An empty line fits as soon as its bare box does,
            // and stays as a blank row.
            if (BoxWidth(font, prefix + rest, scale) <= room)
            {
                wrapped.push_back(prefix + rest);
                break;
            }
            // The longest head that fits, ending before a space.
            std::size_t cut = std::string::npos;
            for (std::size_t space = rest.find(' '); space != std::string::npos;
                 space = rest.find(' ', space + 1))
            {
                // The scan goes on to the last space, and the latest head that fits is kept. A
                // space at the very start is passed over, as it would give an empty head.
                if (space > 0 && BoxWidth(font, prefix + rest.substr(0, space), scale) <= room)
                {
                    cut = space;
                }
            }
            if (cut == std::string::npos)
            {
                // One word wider than the room: it is left out.
                break;
            }
            wrapped.push_back(prefix + rest.substr(0, cut));
            // The spaces at the break are dropped, so the next row starts with a word right after
            // its indent.
            const std::size_t next = rest.find_first_not_of(' ', cut);
            if (next == std::string::npos)
            {
                break;
            }
            rest = rest.substr(next);
            first = false;
        }
    }
    return wrapped;
}

namespace
{

// The texts by slot, in the order given.
class TextsBySlot
{
public:
    // Only a reference is kept, and One and All hand out pointers into the same vector, so it must
    // outlive them. Both pass over entries without wordings, which is why LayOutHud may take
    // wordings.front() of a help line without asking.
    explicit TextsBySlot(const std::vector<HudText>& texts) : Texts(texts) {}

    const HudText* One(HudSlot slot) const
    {
        for (const HudText& text : Texts)
        {
            if (text.slot == slot && !text.wordings.empty())
            {
                return &text;
            }
        }
        return nullptr;
    }

    std::vector<const HudText*> All(HudSlot slot) const
    {
        std::vector<const HudText*> found;
        for (const HudText& text : Texts)
        {
            if (text.slot == slot && !text.wordings.empty())
            {
                found.push_back(&text);
            }
        }
        return found;
    }

private:
    const std::vector<HudText>& Texts;
};

} // namespace

HudLayout LayOutHud(int width, int height, const std::vector<HudText>& texts,
                    const FontMetrics& font)
{
    HudLayout layout;
    const TextsBySlot given(texts);
    const int topBaseline = height - topBaselineDepth;

    // The tally first: the bars give way to it.
    const Fitted tally =
        FitText(given.One(HudSlot::Tally), width - 2 * margin - 2 * (minBarWidth + gap), font);
    int tallyLeft = width;
    // The lower edge of what is placed from the top so far; it starts at the window's top and only
    // moves down.
    int lowest = height;
    if (tally.found)
    {
        const int baseline = topBaseline - lineHeight;
        tallyLeft = (width - tally.width) / 2;
        layout.texts.push_back(Place(HudSlot::Tally, tally.text, tally.scale, tallyLeft,
                                     BottomOfBaseline(baseline, fullScale), font));
        lowest = std::min(lowest, layout.texts.back().box.y);
    }
    const int cornerRoom = (width - 2 * margin - gap) / 2;
    // The tally's row meets the bars', so they share the width. The tally's room leaves at least
    // 58 on each side: margin 10, bar 40, gap 8. In a window 640 wide, a tally of 100 starts at
    // 270, which leaves 252, and the bar gets its full 160.
    const int barRoom = tally.found ? std::min(cornerRoom, tallyLeft - gap - margin) : cornerRoom;
    const int bar = std::max(0, std::min(barWidth, barRoom));
    const HudSlot corners[2] = {HudSlot::Rover1, HudSlot::Rover2};
    for (int i = 0; i < 2; i++)
    {
        const Fitted corner = FitText(given.One(corners[i]), cornerRoom, font);
        // A corner whose text does not fit gets no bar either.
        if (!corner.found)
        {
            continue;
        }
        const int textWidth = corner.width - 2 * (FontMetrics::slack + hudOutline);
        // At width 640 with a bar of 160, a right text 100 wide starts at 470, level with its bar;
        // one 200 wide starts at 430, so that it still ends at the margin.
        const int penX = i == 0 ? margin : width - margin - std::max(textWidth, bar);
        const int bottom = BottomOfBaseline(topBaseline, fullScale);
        // A shrunk text keeps its top where a full one's is.
        const int shrunkBottom = bottom + BoxHeight(fullScale) - BoxHeight(corner.scale);
        layout.texts.push_back(
            Place(corners[i], corner.text, corner.scale, LeftOfPen(penX), shrunkBottom, font));
        const int barX = i == 0 ? margin : width - margin - bar;
        // The y is the bar's bottom: at height 480 the baseline is 452 and the bar fills 436 to
        // 446.
        layout.bars[i] = ScreenBox{barX, topBaseline - barDrop - barHeight, bar, barHeight};
        lowest = std::min(lowest, layout.bars[i].y);
    }

    // Each status line on a line of its own, under all of that.
    for (const HudText* status : given.All(HudSlot::Status))
    {
        const Fitted line = FitText(status, width - 2 * margin, font);
        if (!line.found)
        {
            continue;
        }
        const int bottom = lowest - lineSpacing - BoxHeight(line.scale);
        // The first line that would pass the window's bottom ends the list, later ones included.
        if (bottom < 0)
        {
            break;
        }
        layout.texts.push_back(
            Place(HudSlot::Status, line.text, line.scale, (width - line.width) / 2, bottom, font));
        // Set after Place, which clears it.
        layout.texts.back().warning = status->warning;
        lowest = bottom;
    }

    // The hint at the bottom left; a passing notice beside it at the right, or above it where the
    // two would meet.
    int floor = 0;
    const Fitted hint = FitText(given.One(HudSlot::Hint), width - 2 * margin, font);
    const int bottomRow = BottomOfBaseline(margin, fullScale);
    ScreenBox hintBox;
    // The bottom rows give way to the top ones: a hint that would reach above lowest is left out
    // and floor stays where it was.
    if (hint.found && bottomRow + BoxHeight(hint.scale) <= lowest)
    {
        layout.texts.push_back(
            Place(HudSlot::Hint, hint.text, hint.scale, LeftOfPen(margin), bottomRow, font));
        hintBox = layout.texts.back().box;
        floor = std::max(floor, hintBox.y + hintBox.height);
    }
    const Fitted notice = FitText(given.One(HudSlot::Notice), width - 2 * margin, font);
    if (notice.found)
    {
        // The box runs past the margin by its slack and outline, so that the text itself ends at
        // the margin.
        const int left = width - margin + FontMetrics::slack + hudOutline - notice.width;
        PlacedText placed =
            Place(HudSlot::Notice, notice.text, notice.scale, left, bottomRow, font);
        if (Overlap(placed.box, hintBox))
        {
            placed = Place(HudSlot::Notice, notice.text, notice.scale, left,
                           hintBox.y + hintBox.height + lineSpacing, font);
        }
        if (placed.box.y + placed.box.height <= lowest)
        {
            layout.texts.push_back(placed);
            floor = std::max(floor, placed.box.y + placed.box.height);
        }
    }

    // What is left between them is the middle's: the help, or else the banner and the offer
    // under it.
    const int middleBottom = floor + gap;
    const int middleTop = lowest - gap;
    // Negative where the top and bottom rows nearly meet; the size tests of the help and the
    // banner then fail and the middle stays empty.
    const int middleHeight = middleTop - middleBottom;
    const int panelRoom = width - 2 * margin;
    const HudText* help = given.One(HudSlot::Help);
    if (help != nullptr && middleHeight > 2 * panelPadding)
    {
        std::vector<std::string> lines;
        for (const HudText* line : given.All(HudSlot::Help))
        {
            lines.push_back(line->wordings.front());
        }
        std::vector<std::string> shown;
        float scale = smallScale;
        // Wrapped anew for each scale, as smaller letters put more words in a row. If neither is
        // low enough, the smaller one stands and its last rows are cut.
        for (const float candidate : textScales)
        {
            shown = Wrapped(lines, panelRoom - 2 * panelPadding, candidate, font);
            scale = candidate;
            if (static_cast<int>(shown.size()) * Scaled(lineHeight, candidate) <=
                middleHeight - 2 * panelPadding)
            {
                break;
            }
        }
        const int step = Scaled(lineHeight, scale);
        // In a middle 200 high, 180 is left for rows: 8 at a step of 22, or 10 at a step of 17.
        const int fits = (middleHeight - 2 * panelPadding) / step;
        if (static_cast<int>(shown.size()) > fits)
        {
            shown.resize(std::max(0, fits));
        }
        int widest = 0;
        for (const std::string& line : shown)
        {
            widest = std::max(widest, BoxWidth(font, line, scale));
        }
        if (!shown.empty())
        {
            const int panelHeight = static_cast<int>(shown.size()) * step + 2 * panelPadding;
            const int panelWidth = widest + 2 * panelPadding;
            const int panelBottom = middleBottom + (middleHeight - panelHeight) / 2;
            layout.helpPanel =
                ScreenBox{(width - panelWidth) / 2, panelBottom, panelWidth, panelHeight};
            int top = panelBottom + panelHeight - panelPadding;
            for (const std::string& line : shown)
            {
                // Place wants the bottom of a box, so the step comes off before the row is placed.
                top -= step;
                layout.texts.push_back(Place(HudSlot::Help, line, scale,
                                             layout.helpPanel.x + panelPadding, top, font));
            }
        }
        // Returning here keeps the banner and the offer out while the help has the middle, even if
        // no row of it fitted.
        return layout;
    }

    const HudText* banner = given.One(HudSlot::Banner);
    if (banner == nullptr)
    {
        return layout;
    }
    const Fitted offer = FitText(given.One(HudSlot::Offer), width - 2 * margin, font);
    // The fullest wording, as large as there is room for, before fewer words.
    for (int withOffer = offer.found ? 1 : 0; withOffer >= 0; withOffer--)
    {
        // The offer costs the panel a gap and its own height. It is given up only when no wording
        // fits at any scale beside it.
        const int offerHeight = withOffer ? gap + BoxHeight(offer.scale) : 0;
        for (const std::string& wording : banner->wordings)
        {
            for (const float scale : bannerScales)
            {
                const int textWidth = BoxWidth(font, wording, scale);
                const int panelHeight = BoxHeight(scale) + 2 * panelPadding;
                if (textWidth > panelRoom - 2 * panelPadding ||
                    panelHeight + offerHeight > middleHeight)
                {
                    continue;
                }
                // Round the window's middle, as near as the room lets it.
                int panelBottom = height / 2 - panelHeight / 2;
                // The two limits cannot clash, as the test above made panel and offer fit the
                // middle together. With a middle from 50 to 300, a panel of 60 and an offer of 40,
                // the bottom is held between 90 and 240.
                panelBottom = std::min(panelBottom, middleTop - panelHeight);
                panelBottom = std::max(panelBottom, middleBottom + offerHeight);
                const int panelWidth = textWidth + 2 * panelPadding;
                layout.bannerPanel =
                    ScreenBox{(width - panelWidth) / 2, panelBottom, panelWidth, panelHeight};
                layout.texts.push_back(Place(HudSlot::Banner, wording, scale,
                                             layout.bannerPanel.x + panelPadding,
                                             panelBottom + panelPadding, font));
                if (withOffer)
                {
                    layout.texts.push_back(Place(HudSlot::Offer, offer.text, offer.scale,
                                                 (width - offer.width) / 2,
                                                 panelBottom - offerHeight, font));
                }
                return layout;
            }
        }
    }
    return layout;
}
