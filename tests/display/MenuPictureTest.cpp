#include "app/KeyBindings.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "assets/FilePath.h"
#include "display/Hud.h"
#include "match/Level.h"
#include "support/FrameCapture.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const int frameWidth = 640;
const int frameHeight = 480;

std::string DataRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

std::vector<unsigned char> Drawn(Hud& hud, bool prepared)
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (prepared)
    {
        hud.Prepare(frameWidth, frameHeight);
    }
    hud.Draw(frameWidth, frameHeight, 0);
    return CaptureFrame();
}

struct MenuCase
{
    const char* name;
    int selected;
    const char* message;
};

// The menu goes out as its glyphs over the rest in the first frame, and whenever it changed since
// the frame was prepared, and otherwise as one picture of them: both must be the same pixels, over
// a banner in the window's middle too.
TEST(MenuPicture, IsThePixelsOfTheMenusGlyphs)
{
    InitGlTestContext();
    SetDataRoot(DataRoot());
    Menu menu;
    menu.Open(Settings());
    menu.Show(KeyBindings(), true, false, MatchRules());
    const std::vector<std::string> items = menu.Items();
    const MenuCase cases[] = {
        {"as it opens", 0, ""},
        {"the last item chosen", static_cast<int>(items.size()) - 1, ""},
        {"with news under it", 2, "Nobody answered at 192.0.2.1:24242 within 5 s"},
    };

    Hud hud;
    hud.SetPaused(true);
    std::vector<unsigned char> picture;
    for (const MenuCase& shown : cases)
    {
        hud.ShowMenu(menu.Title(), items, shown.selected, shown.message);
        // The first frame prepared draws the menu's glyphs, as does any after the menu changed.
        const std::vector<unsigned char> glyphs = Drawn(hud, &shown == &cases[0]);
        picture = Drawn(hud, true);
        const FrameDifference difference = CompareFrames(glyphs, picture);
        EXPECT_EQ(0, difference.pixels) << shown.name << difference.firstPatch;
    }
    // The panel and its lines, not two frames without them.
    hud.HideMenu();
    EXPECT_GT(CompareFrames(Drawn(hud, true), picture).pixels, frameWidth * frameHeight / 10);
    SetDataRoot("");
}

} // namespace
