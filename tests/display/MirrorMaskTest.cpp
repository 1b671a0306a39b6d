#include "app/Scene.h"
#include "arena/Arena.h"
#include "support/FrameCapture.h"
#include "support/GameFrame.h"
#include "support/GameViews.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

std::vector<unsigned char> RenderView(const NamedView& view, bool alwaysMask)
{
    std::vector<unsigned char> frame;
    RenderGameFrame(view.camera,
                    [&]()
                    {
                        if (alwaysMask)
                        {
                            arena->DrawMaskingTheMirror();
                        }
                        else
                        {
                            arena->Draw();
                        }
                        frame = CaptureFrame();
                    });
    return frame;
}

bool StaysOnFloor(const NamedView& view)
{
    bool stays = false;
    RenderGameFrame(view.camera, [&]() { stays = arena->MirrorStaysOnFloor(); });
    return stays;
}

// The game's scene from its own data files, as InitScene builds it at start.
class MirrorMask : public GameSceneTest
{
};

// Left out only where it would change nothing: every pixel the same, from every view, with the
// mask left out or drawn.
TEST_F(MirrorMask, LeavingItOutChangesNoPixel)
{
    int leftOut = 0;
    for (const NamedView& view : ReachableViews())
    {
        InitScene();
        // The render state leaves blending on, so the first frame of all blends its mirror
        // image; every frame after it draws the scene alike.
        arena->Draw();
        leftOut += StaysOnFloor(view);
        EXPECT_EQ(0, CompareFrames(RenderView(view, false), RenderView(view, true)).pixels)
            << view.name;

        InitBusyScene();
        const std::vector<unsigned char> whereNeeded = RenderView(view, false);
        InitBusyScene();
        EXPECT_EQ(0, CompareFrames(whereNeeded, RenderView(view, true)).pixels)
            << view.name << ", with bullets and explosions";
    }
    // Else the comparison would prove nothing.
    EXPECT_GE(leftOut, 2);
}

TEST_F(MirrorMask, IsLeftOutOnlyWhereTheMirrorImageCannotLeaveTheFloor)
{
    InitScene();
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
        EXPECT_EQ(e.staysOnFloor, StaysOnFloor({"", e.camera}))
            << "pitch " << e.camera.pitch << ", yaw " << e.camera.yaw;
    }
}

} // namespace
