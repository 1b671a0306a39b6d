#include "assets/FilePath.h"
#include "support/FrameCapture.h"
#include "support/GameViews.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const CameraView opening = {75.0, 0.0, -70.0};
const int frameWidth = 640;
const int frameHeight = 480;
// A menu of a few short items covers no more of the window's left side than this: right of it are
// the field, the floor, the walls and the background.
const int panelWidth = 150;
// The display at the top moves over beside the menu, but for Rover 2's name and bar at the right,
// which stay where they were.
const int displayRows = 60;
const int rightSide = 150;
// The bottom rows hold the hint for the controls, which the menu takes the place of.
const int hintRows = 40;
// A pixel behind the menu is no brighter than half of itself, and no darker than a third: still
// the field, darkened.
const int brightestShare = 2;
const int darkestShare = 3;
const int rounding = 4;

std::string DataRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

class MenuShade : public GameSceneTest
{
protected:
    // A frame after one like it, as in the game, where the background of a frame is cleared as the
    // one before left it.
    std::vector<unsigned char> Frame()
    {
        RenderGameFrame(opening, [&]() { scene->Draw(); });
        std::vector<unsigned char> frame;
        RenderGameFrame(opening,
                        [&]()
                        {
                            scene->Draw();
                            frame = CaptureFrame();
                        });
        return frame;
    }
};

// The menu darkens the field in the passes that draw it, with no pass of its own over the window:
// every part of the picture must come out darker, and all of it as it was once the menu closes.
TEST_F(MenuShade, DarkensTheWholeFieldAndGivesItBack)
{
    SetDataRoot(DataRoot());
    scene->SetClassic(false);
    const std::vector<unsigned char> plain = Frame();
    scene->GetHud().ShowMenu("Zarnok", {"Quit"}, 0, std::string());
    const std::vector<unsigned char> shown = Frame();
    scene->GetHud().HideMenu();
    const std::vector<unsigned char> after = Frame();
    SetDataRoot("");

    ASSERT_EQ(plain.size(), static_cast<size_t>(frameWidth * frameHeight * 3));
    int tooBright = 0;
    int tooDark = 0;
    for (int y = hintRows; y < frameHeight; y++)
    {
        for (int x = panelWidth; x < frameWidth; x++)
        {
            if (y >= frameHeight - displayRows && x < frameWidth - rightSide)
            {
                continue;
            }
            for (int channel = 0; channel < 3; channel++)
            {
                const size_t i = (static_cast<size_t>(y) * frameWidth + x) * 3 + channel;
                tooBright += shown[i] > plain[i] / brightestShare + rounding ? 1 : 0;
                tooDark += shown[i] + rounding < plain[i] / darkestShare ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(tooBright, 0);
    EXPECT_EQ(tooDark, 0);
    EXPECT_EQ(CompareFrames(plain, after).pixels, 0);
}

} // namespace
