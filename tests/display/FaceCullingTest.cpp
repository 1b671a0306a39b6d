#include "display/ArenaView.h"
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

// The game's level and its models from its own data files.
class FaceCulling : public GameSceneTest
{
protected:
    // The state's draw alone, read back before the game's frame swaps.
    std::vector<unsigned char> RenderView(const NamedView& view, const MatchState& state,
                                          bool culling)
    {
        if (!culling)
        {
            glDisable(GL_CULL_FACE);
        }
        std::vector<unsigned char> frame;
        RenderGameFrame(view.camera,
                        [&]()
                        {
                            scene->GetView().Draw(scene->GetLevel(), state);
                            frame = CaptureFrame();
                        });
        glEnable(GL_CULL_FACE);
        return frame;
    }

    void ExpectSamePixels(const MatchState& state)
    {
        // The render state leaves blending on, so the first frame of all blends its mirror image;
        // every frame after it draws the scene alike.
        RenderView(ReachableViews()[0], state, true);
        for (const NamedView& view : ReachableViews())
        {
            const FrameDifference difference =
                CompareFrames(RenderView(view, state, true), RenderView(view, state, false));
            EXPECT_LE(difference.pixels, seamPixelsAllowed) << view.name;
            EXPECT_EQ("", difference.firstPatch) << view.name << ": a patch of differing pixels";
        }
    }
};

TEST_F(FaceCulling, ChangesNoPixelOfTheOpeningScene)
{
    ExpectSamePixels(scene->GetLevel().Start);
}

TEST_F(FaceCulling, ChangesNoPixelWithBulletsAndExplosions)
{
    ExpectSamePixels(BusyState(scene->GetLevel()));
}

} // namespace
