#include "app/Scene.h"
#include "arena/Arena.h"
#include "arena/BulletList.h"
#include "objects/Bullet.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"
#include "objects/VulcanBullet.h"
#include "support/FrameCapture.h"
#include "support/GameFrame.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace
{

// Culling leaves out only faces turned away from the viewer, which the near faces cover. Where one
// solid passes into another (the walls cross at the corners, the turret stands on the hull), a
// sliver of such a face can win the depth test along the seam when nothing is culled; culling
// takes it away. So a few pixels may differ, each on a seam one pixel thin: a hole that culling
// opened in a model would show as a patch, at least two pixels wide both ways.
const int seamPixelsAllowed = 32;

struct View
{
    const char* name;
    CameraView camera;
};

// The opening camera and views the camera keys reach from it: round the field, low over the
// floor, straight down, from under the floor (which looks up through it at the mirror image),
// past the top, and close in.
const View views[] = {
    {"opening", {75.0, 0.0, -70.0f}},
    {"straight down", {90.0, 0.0, -70.0f}},
    {"low over the floor", {10.0, 0.0, -70.0f}},
    {"from the side, close", {25.0, 90.0, -36.0f}},
    {"from behind the right half", {40.0, 180.0, -50.0f}},
    {"along the diagonal, close", {15.0, 45.0, -24.0f}},
    {"from under the floor", {-30.0, 0.0, -70.0f}},
    {"from under the floor, close", {-12.0, 135.0, -30.0f}},
    {"over the top, upside down", {150.0, 30.0, -70.0f}},
};

// The scene's draw alone, so rendering moves nothing, read back before the game's frame swaps.
std::vector<unsigned char> RenderView(const View& view, bool culling)
{
    if (!culling)
    {
        glDisable(GL_CULL_FACE);
    }
    std::vector<unsigned char> frame;
    RenderGameFrame(view.camera,
                    [&]()
                    {
                        arena->Draw();
                        frame = CaptureFrame();
                    });
    glEnable(GL_CULL_FACE);
    return frame;
}

// The game's scene from its own data files, as InitScene builds it at start.
class FaceCulling : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        const char* root = std::getenv("ZARNOK_ROOT");
        ASSERT_TRUE(getcwd(oldWorkingDirectory, sizeof(oldWorkingDirectory)) != nullptr);
        ASSERT_EQ(0, chdir(root != nullptr ? root : "."));
    }

    void TearDown() override { EXPECT_EQ(0, chdir(oldWorkingDirectory)); }

    void ExpectSamePixels(const View& view, const std::vector<unsigned char>& culled,
                          const std::vector<unsigned char>& all)
    {
        const FrameDifference difference = CompareFrames(culled, all);
        EXPECT_LE(difference.pixels, seamPixelsAllowed) << view.name;
        EXPECT_EQ("", difference.firstPatch) << view.name << ": a patch of differing pixels";
    }

    char oldWorkingDirectory[4096] = {};
};

TEST_F(FaceCulling, ChangesNoPixelOfTheOpeningScene)
{
    InitScene();
    // The render state leaves blending on, so the first frame of all blends its mirror image;
    // every frame after it draws the scene alike.
    arena->Draw();
    for (const View& view : views)
    {
        ExpectSamePixels(view, RenderView(view, true), RenderView(view, false));
    }
}

// Bullets in flight over both halves, every fourth of them and the second rover exploding. An
// explosion grows with every draw, so each side of a comparison draws a scene of its own,
// built the same way.
void InitBusyScene()
{
    InitScene();
    for (int volley = 0; volley < 6; volley++)
    {
        for (VulcanBullet* gun : {gun1, gun2})
        {
            arena->AddBullet(gun->Fire(2.5, 0.0, 1.0));
        }
        robot1->TurnLeft(14.0);
        robot2->TurnRight(14.0);
        arena->Update();
    }
    int exploding = 0;
    for (Projectile* bullet : arena->GetBullets())
    {
        if (exploding++ % 4 == 0)
        {
            bullet->SetExploding(true);
        }
    }
    robot2->SetExploding(true);
    // A few draws in, so the explosions have grown to a size that shows.
    for (int draw = 0; draw < 4; draw++)
    {
        arena->Draw();
    }
}

TEST_F(FaceCulling, ChangesNoPixelWithBulletsAndExplosions)
{
    for (const View& view : views)
    {
        InitBusyScene();
        const std::vector<unsigned char> culled = RenderView(view, true);
        InitBusyScene();
        ExpectSamePixels(view, culled, RenderView(view, false));
    }
}

} // namespace
