#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/MatchRecorder.h"
#include "app/Replay.h"
#include "support/GameViews.h"
#include "support/TempFolder.h"
#include "support/VirtualPad.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Frames the game's own loop runs, on its own clock, before the pads are given up on.
const int frameLimit = 400;

// The game as a player starts it at one keyboard, its keys file in a folder of the test's, its
// frames run by the idle callback until the console says what the test waits for.
class GamePads : public GameSceneTest
{
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", Config.MakeFolder("config").c_str(), 1);
        GameSceneTest::SetUp();
        scene->Begin(CommandLine(), nullptr, nullptr);
        testing::internal::CaptureStdout();
    }

    void TearDown() override { testing::internal::GetCapturedStdout(); }

    // Runs frames until the condition holds; what the console said meanwhile joins Said.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < frameLimit && !condition(); frame++)
        {
            scene->Idle();
        }
        Said += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return condition();
    }

    bool Says(const std::string& text)
    {
        return RunUntil(
            [this, &text]()
            {
                Said += testing::internal::GetCapturedStdout();
                testing::internal::CaptureStdout();
                return Said.find(text) != std::string::npos;
            });
    }

    TempFolder Config;
    std::string Said;
};

} // namespace

// Pulled out mid-match, a pad pauses the match and the game says whose it was; plugged back in,
// it takes its rover again and its Start resumes.
TEST_F(GamePads, APadPulledOutPausesTheMatchAndStartResumesIt)
{
    ASSERT_NE(0u, SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    std::unique_ptr<VirtualPad> pad(new VirtualPad("first"));
    ASSERT_TRUE(Says("Rover 1 is on the pad first\n")) << Said;
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    const double speed = scene->GetMatch().GetState().Robots.Get(0).GetSpeed();
    ASSERT_TRUE(
        RunUntil([&]() { return scene->GetMatch().GetState().Robots.Get(0).GetSpeed() > speed; }));

    pad.reset();
    ASSERT_TRUE(Says("Rover 1's pad was disconnected\n")) << Said;
    EXPECT_TRUE(scene->IsPaused());

    VirtualPad again("again");
    ASSERT_TRUE(Says("Rover 1 is on the pad again\n")) << Said;
    EXPECT_TRUE(scene->IsPaused());
    again.Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(RunUntil([&]() { return !scene->IsPaused(); }));
}
