#pragma once

#include "display/FontMetrics.h"

#include <string>
#include <vector>

// A rectangle of the window in pixels, from its bottom left corner, as GL counts them.
struct ScreenBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

bool Overlap(const ScreenBox& a, const ScreenBox& b);
bool InsideWindow(const ScreenBox& box, int width, int height);

// Where a text of the display belongs. Status lines stack beneath the tally, in the order given;
// help lines fill a panel in the middle.
enum class HudSlot
{
    Rover1,
    Rover2,
    Tally,
    Status,
    Banner,
    Offer,
    Hint,
    Notice,
    Help
};

// A text the display would show, in each of the ways it may be said, the fullest first: where the
// fullest does not fit, a shorter one does, or the same smaller.
struct HudText
{
    HudSlot slot;
    std::vector<std::string> wordings;
    // Drawn in the display's warning colour.
    bool warning = false;
};

struct PlacedText
{
    HudSlot slot;
    std::string text;
    // The pen's start and the baseline, in window pixels from the bottom left.
    int x;
    int baseline;
    float scale;
    bool warning;
    // Every pixel the text and its outline may touch.
    ScreenBox box;
};

// Where every text goes in a window of a given size, with the hit-point bars under the names and
// the panels behind the banner and the help.
struct HudLayout
{
    std::vector<PlacedText> texts;
    // The whole length of each rover's bar, in the rovers' order; empty when the rover's text is.
    ScreenBox bars[2];
    ScreenBox bannerPanel;
    ScreenBox helpPanel;

    // Every box the display covers: the bars, the panels, and each text outside them.
    std::vector<ScreenBox> Boxes() const;
    const PlacedText* Find(HudSlot slot) const;
};

// The text's outline reaches this far past its glyphs.
const int hudOutline = 1;

HudLayout LayOutHud(int width, int height, const std::vector<HudText>& texts,
                    const FontMetrics& font);
