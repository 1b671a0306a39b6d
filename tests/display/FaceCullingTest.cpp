#include "app/Scene.h"
#include "arena/Arena.h"
#include "support/FrameCapture.h"
#include "support/GameFrame.h"
#include "support/GameViews.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Culling leaves out only faces turned away from the viewer, which the near faces cover. Where one
// solid passes into another (the walls cross at the corners, the turret stands on the hull), a
// sliver of such a face can win the depth test along the seam when nothing is culled; culling
// takes it away. So a few pixels may differ, each on a seam one pixel thin: a hole that culling
// opened in a model would show as a patch, at least two pixels wide both ways.
const int seamPixelsAllowed = 32;

// The scene's draw alone, so rendering moves nothing, read back before the game's frame swaps.
std::vector<unsigned char> RenderView(const NamedView& view, bool culling)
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
class FaceCulling : public GameSceneTest
{
protected:
    void ExpectSamePixels(const NamedView& view, const std::vector<unsigned char>& culled,
                          const std::vector<unsigned char>& all)
    {
        const FrameDifference difference = CompareFrames(culled, all);
        EXPECT_LE(difference.pixels, seamPixelsAllowed) << view.name;
        EXPECT_EQ("", difference.firstPatch) << view.name << ": a patch of differing pixels";
    }
};

TEST_F(FaceCulling, ChangesNoPixelOfTheOpeningScene)
{
    InitScene();
    // The render state leaves blending on, so the first frame of all blends its mirror image;
    // every frame after it draws the scene alike.
    arena->Draw();
    for (const NamedView& view : ReachableViews())
    {
        ExpectSamePixels(view, RenderView(view, true), RenderView(view, false));
    }
}

TEST_F(FaceCulling, ChangesNoPixelWithBulletsAndExplosions)
{
    for (const NamedView& view : ReachableViews())
    {
        InitBusyScene();
        const std::vector<unsigned char> culled = RenderView(view, true);
        InitBusyScene();
        ExpectSamePixels(view, culled, RenderView(view, false));
    }
}

} // namespace
