#include "display/ArenaView.h"
#include "support/FrameCapture.h"
#include "support/GameFrame.h"
#include "support/GameViews.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The game's level and its models from its own data files.
class MirrorMask : public GameSceneTest
{
protected:
    std::vector<unsigned char> RenderView(const NamedView& view, const MatchState& state,
                                          bool alwaysMask)
    {
        std::vector<unsigned char> frame;
        RenderGameFrame(view.camera,
                        [&]()
                        {
                            if (alwaysMask)
                            {
                                scene->GetView().DrawMaskingTheMirror(scene->GetLevel(), state);
                            }
                            else
                            {
                                scene->GetView().Draw(scene->GetLevel(), state);
                            }
                            frame = CaptureFrame();
                        });
        return frame;
    }

    bool StaysOnFloor(const CameraView& camera, const MatchState& state)
    {
        bool stays = false;
        RenderGameFrame(camera, [&]()
                        { stays = scene->GetView().MirrorStaysOnFloor(scene->GetLevel(), state); });
        return stays;
    }
};

// Left out only where it would change nothing: every pixel the same, from every view, with the
// mask left out or drawn.
TEST_F(MirrorMask, LeavingItOutChangesNoPixel)
{
    const MatchState& opening = scene->GetLevel().Start;
    const MatchState busy = BusyState(scene->GetLevel());
    // The render state leaves blending on, so the first frame of all blends its mirror image;
    // every frame after it draws the scene alike.
    RenderView(ReachableViews()[0], opening, false);
    int leftOut = 0;
    for (const NamedView& view : ReachableViews())
    {
        leftOut += StaysOnFloor(view.camera, opening);
        EXPECT_EQ(
            0,
            CompareFrames(RenderView(view, opening, false), RenderView(view, opening, true)).pixels)
            << view.name;
        EXPECT_EQ(0,
                  CompareFrames(RenderView(view, busy, false), RenderView(view, busy, true)).pixels)
            << view.name << ", with bullets and explosions";
    }
    // Else the comparison would prove nothing.
    EXPECT_GE(leftOut, 2);
}

TEST_F(MirrorMask, IsLeftOutOnlyWhereTheMirrorImageCannotLeaveTheFloor)
{
    struct Expected
    {
        CameraView camera;
        bool staysOnFloor;
    };
    // From the opening camera and from straight above, the eye is over the floor and everything
    // stands on it; from under the floor the image is seen through it the other way.
    const Expected expected[] = {
        {{75.0, 0.0, -70.0f}, true},
        {{90.0, 0.0, -70.0f}, true},
        {{-30.0, 0.0, -70.0f}, false},
        {{-12.0, 135.0, -30.0f}, false},
    };
    for (const Expected& e : expected)
    {
        EXPECT_EQ(e.staysOnFloor, StaysOnFloor(e.camera, scene->GetLevel().Start))
            << "pitch " << e.camera.pitch << ", yaw " << e.camera.yaw;
    }
}

} // namespace
