/*
 * Draws a full display into a 320 x 240 viewport and holds the pixels against the boxes that
 * Hud::Layout reports for the same size and time. The first pass over the frame looks for pixels
 * that are not background and lie outside all the boxes. The second counts, box by box, the pixels
 * in the colour its text should have. Together they show that the layout and the drawing agree.
 */
#include "assets/FilePath.h"
#include "display/Hud.h"
#include "display/HudLayout.h"
#include "support/FrameCapture.h"
#include "support/GameViews.h"

#include <GL/gl.h>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const int frameWidth = 640;
const int smallWidth = 320;
const int smallHeight = 240;
// Pixels are matched to these values exactly, so a blended shade counts as neither background nor
// ink.
const std::array<unsigned char, 3> white = {255, 255, 255};
const std::array<unsigned char, 3> dark = {26, 26, 26};
const std::array<unsigned char, 3> blue = {38, 38, 217};
const std::array<unsigned char, 3> red = {217, 31, 31};

std::string DataRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

class HudPlacement : public GameSceneTest
{
};

// The frame holds three bytes a pixel in rows of 640 without padding: x 2, y 1 starts at byte 3 *
// (640 + 2) = 1926. There is no range check, so x and y must lie in the frame.
std::array<unsigned char, 3> Pixel(const std::vector<unsigned char>& frame, int x, int y)
{
    const unsigned char* p = &frame[3 * (y * frameWidth + x)];
    return {p[0], p[1], p[2]};
}

// The right and upper limits are left out: a box at x 10 of width 5 holds columns 10 to 14.
bool Within(const ScreenBox& box, int x, int y)
{
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// In the smallest window the display is made for, full of its longest texts, each is drawn
// inside the box the layout gave it, in its own colour, and nothing is drawn anywhere else.
TEST_F(HudPlacement, TheSmallWindowDrawsEachTextInItsBox)
{
    Hud hud;
    MatchState won = scene->GetLevel().Start;
    won.Robots.Get(1).SetHitPoints(185);
    hud.Start(scene->GetLevel().Start);
    won.Result.outcome = MatchOutcome::Won;
    // Rover 1 wins, which is why the banner is looked for in blue below.
    won.Result.winner = 0;
    hud.Restore(won);
    hud.SetRobotLabel(1, "Rover 2 - computer, normal");
    MatchTally tally;
    tally.wins[0] = 10;
    tally.wins[1] = 10;
    hud.SetTally(tally);
    hud.SetStatus({HudText{HudSlot::Status, {"You are Rover 2 (red)"}},
                   HudText{HudSlot::Status, {"round trip 37 ms", "37 ms"}}});
    hud.Notify("Sound off", 0);

    SetDataRoot(DataRoot());
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The viewport takes one quarter of the window. glClear is not bound by it, so the rest is
    // white too and anything drawn there counts as stray.
    glViewport(0, 0, smallWidth, smallHeight);
    testing::internal::CaptureStdout();
    hud.Prepare(smallWidth, smallHeight);
    testing::internal::GetCapturedStdout();
    hud.Draw(smallWidth, smallHeight, 0);
    const std::vector<unsigned char> frame = CaptureFrame();
    // The viewport is GL state that outlasts this test, so it is set back to the whole window.
    glViewport(0, 0, frameWidth, 480);
    SetDataRoot("");

    const HudLayout layout = hud.Layout(smallWidth, smallHeight, 0);
    const std::vector<ScreenBox> boxes = layout.Boxes();
    int stray = 0;
    for (int y = 0; y < 480; y++)
    {
        for (int x = 0; x < frameWidth; x++)
        {
            if (Pixel(frame, x, y) == white)
            {
                continue;
            }
            bool boxed = false;
            for (const ScreenBox& box : boxes)
            {
                boxed = boxed || Within(box, x, y);
            }
            stray += boxed ? 0 : 1;
        }
    }
    EXPECT_EQ(0, stray);

    const HudSlot shown[] = {HudSlot::Rover1, HudSlot::Rover2, HudSlot::Tally,
                             HudSlot::Status, HudSlot::Banner, HudSlot::Notice};
    for (const HudSlot slot : shown)
    {
        const PlacedText* text = layout.Find(slot);
        ASSERT_TRUE(text != nullptr) << static_cast<int>(slot);
        const std::array<unsigned char, 3> ink =
            slot == HudSlot::Rover2                              ? red
            : slot == HudSlot::Rover1 || slot == HudSlot::Banner ? blue
                                                                 : dark;
        int inked = 0;
        for (int y = text->box.y; y < text->box.y + text->box.height; y++)
        {
            for (int x = text->box.x; x < text->box.x + text->box.width; x++)
            {
                inked += Pixel(frame, x, y) == ink ? 1 : 0;
            }
        }
        // The bar grows with the text: "Sound off" has 9 characters and needs more than 27 pixels
        // of its colour, so a few chance pixels do not pass for a drawn text.
        EXPECT_GT(inked, 3 * static_cast<int>(text->text.size())) << text->text;
    }
}

} // namespace
