#include "support/SceneReplay.h"
#include "assets/FilePath.h"
#include "support/FrameCapture.h"
#include "support/GameViews.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

const CameraView opening = {75.0, 0.0, -70.0};
// The list keeps its vertices and normals as floats where the live frame hands GL doubles, so a
// lit pixel here and there rounds to the next level; a different picture would differ by more, or
// in far more pixels.
const int roundingLevels = 1;
const int roundingShare = 1000;

std::string DataRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

class DisplayListReplay : public GameSceneTest
{
};

// The benchmarks hold the game's frame to the replay of its own draw: that is a fair reference
// only if the replay is the same picture.
TEST_F(DisplayListReplay, DrawsTheSamePictureAsTheLiveFrame)
{
    struct Case
    {
        const char* name;
        bool busy;
        bool classic;
    };
    const Case cases[] = {
        {"the opening scene", false, true},
        {"bullets in flight and explosions", true, true},
        {"the display over the scene", false, false},
        {"the display over bullets drawn as marks", true, false},
    };
    for (const Case& c : cases)
    {
        scene->Restore(c.busy ? BusyState(scene->GetLevel()) : scene->GetLevel().Start, 0);
        scene->SetClassic(c.classic);
        SetDataRoot(DataRoot());
        // Each frame after one like it, as in the game, where a frame starts from the state the
        // one before left.
        RenderGameFrame(opening, [&]() { scene->Draw(); });
        std::vector<unsigned char> live;
        RenderGameFrame(opening,
                        [&]()
                        {
                            scene->Draw();
                            live = CaptureFrame();
                        });
        std::unique_ptr<SceneReplay> replay;
        RenderGameFrame(opening,
                        [&]() { replay.reset(new SceneReplay([&]() { scene->Draw(); })); });
        std::vector<unsigned char> replayed;
        RenderGameFrame(opening,
                        [&]()
                        {
                            replay->Replay();
                            replayed = CaptureFrame();
                        });
        int differing = 0;
        int largest = 0;
        for (size_t i = 0; i < live.size(); i += 3)
        {
            int pixel = 0;
            for (size_t channel = i; channel < i + 3; channel++)
            {
                pixel = std::max(pixel, std::abs(live[channel] - replayed[channel]));
            }
            differing += pixel > 0 ? 1 : 0;
            largest = std::max(largest, pixel);
        }
        EXPECT_LE(largest, roundingLevels) << c.name;
        EXPECT_LE(differing, static_cast<int>(live.size() / 3 / roundingShare)) << c.name;
        SetDataRoot("");
    }
}

} // namespace
