#include "app/PadSource.h"
#include "app/KeyBindings.h"
#include "app/MatchRecorder.h"
#include "app/PadLayout.h"
#include "app/Replay.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"
#include "support/TempFolder.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

const int fullTravel = 32767;
// A virtual pad's trigger is a joystick axis from one end to the other: at rest at the low end.
const int triggerAtRest = -fullTravel - 1;
const unsigned char fire = ButtonBit(RobotCommand::Fire);
const unsigned char faster = ButtonBit(RobotCommand::Faster);
const unsigned char slower = ButtonBit(RobotCommand::Slower);
const unsigned char left = ButtonBit(RobotCommand::TurnLeft);
const unsigned char right = ButtonBit(RobotCommand::TurnRight);

// Each test has SDL started and stopped by its own source, as the game has.
class Pads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(Source.Start(std::string(), problem)) << problem;
    }

    TickInput Tick(const MatchState& state = MatchState())
    {
        TickInput input;
        Source.Give(state, input);
        return input;
    }

    PadSource Source;
};

} // namespace

// Each input of the default layout, on the tick it changes: pressed and held, then held, then let
// go.
TEST_F(Pads, ButtonsAndAxesBecomeTheRoversControlsAtTheirTick)
{
    struct InputCase
    {
        const char* name;
        int button; // or -1
        int axis;   // when no button
        int value;
        unsigned char controls;
    };
    const InputCase cases[] = {
        {"a", SDL_CONTROLLER_BUTTON_A, 0, 0, fire},
        {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, fullTravel, fire},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, left},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, right},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, faster},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, slower},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 0, faster},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, 0, slower},
        {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -fullTravel - 1, left},
        {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, fullTravel, right},
        {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -fullTravel - 1, faster},
        {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, fullTravel, slower},
        {"the other stick", -1, SDL_CONTROLLER_AXIS_RIGHTX, fullTravel, 0},
        {"b", SDL_CONTROLLER_BUTTON_B, 0, 0, 0},
    };
    VirtualPad pad("first");
    Tick();
    for (const InputCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto set = [&](bool on)
        {
            if (c.button >= 0)
            {
                pad.Button(static_cast<SDL_GameControllerButton>(c.button), on);
            }
            else
            {
                const bool trigger = c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                pad.Axis(static_cast<SDL_GameControllerAxis>(c.axis), on        ? c.value
                                                                      : trigger ? triggerAtRest
                                                                                : 0);
            }
        };
        set(true);
        TickInput input = Tick();
        EXPECT_EQ(c.controls, input.robots[0].held);
        EXPECT_EQ(c.controls, input.robots[0].pressed);
        input = Tick();
        EXPECT_EQ(c.controls, input.robots[0].held);
        EXPECT_EQ(0, input.robots[0].pressed);
        set(false);
        input = Tick();
        EXPECT_EQ(0, input.robots[0].held | input.robots[0].pressed);
        EXPECT_EQ(0, input.robots[1].held | input.robots[1].pressed);
        EXPECT_FALSE(input.pause || input.newMatch);
    }
}

// A tap that SDL saw come and go between two ticks still acts once.
TEST_F(Pads, ATapBetweenTicksIsPressedAndNotHeld)
{
    VirtualPad pad("first");
    Tick();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_PumpEvents();
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    const TickInput input = Tick();
    EXPECT_EQ(0, input.robots[0].held);
    EXPECT_EQ(fire, input.robots[0].pressed);
}

// On past half the travel, off again only below 40 %: a thumb resting near half does not chatter.
TEST_F(Pads, TheStickHasAHysteresis)
{
    struct Step
    {
        int value;
        unsigned char held;
        unsigned char pressed;
    };
    const Step steps[] = {
        {16000, 0, 0},
        {16384, right, right},
        {14000, right, 0},
        {13107, right, 0},
        {16384, right, 0},
        {13106, 0, 0},
        {16000, 0, 0},
        {20000, right, right},
        {-16000, 0, 0},
        {-16384, left, left},
        {-13107, left, 0},
        {-13106, 0, 0},
        {-fullTravel - 1, left, left},
        {fullTravel, right, right},
    };
    VirtualPad pad("first");
    Tick();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.value);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, step.value);
        const TickInput input = Tick();
        EXPECT_EQ(step.held, input.robots[0].held);
        EXPECT_EQ(step.pressed, input.robots[0].pressed);
    }
}

// The first pad is Rover 1's, the second Rover 2's; Start on either pauses, and Back asks for a new
// match only once the match is over, as F2 is offered.
TEST_F(Pads, TwoPadsDriveTwoRovers)
{
    VirtualPad first("first");
    VirtualPad second("second");
    Tick();
    const std::vector<PadSource::Change> changes = Source.TakeChanges();
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(0, changes[0].rover);
    EXPECT_EQ("first", changes[0].padName);
    EXPECT_EQ(1, changes[1].rover);
    EXPECT_EQ("second", changes[1].padName);

    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -fullTravel - 1);
    TickInput input = Tick();
    EXPECT_EQ(fire, input.robots[0].held);
    EXPECT_EQ(left, input.robots[1].held);

    second.Button(SDL_CONTROLLER_BUTTON_START, true);
    first.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    input = Tick();
    EXPECT_TRUE(input.pause);
    EXPECT_FALSE(input.newMatch);
    second.Button(SDL_CONTROLLER_BUTTON_START, false);
    first.Button(SDL_CONTROLLER_BUTTON_BACK, false);
    Tick();

    MatchState won;
    won.Result.outcome = MatchOutcome::Won;
    won.Result.winner = 0;
    second.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    input = Tick(won);
    EXPECT_TRUE(input.newMatch);
    EXPECT_FALSE(input.pause);
}

// Pulled out mid-match, a pad lets go of all it held and pauses; the next pad plugged in takes the
// rover without one, and its Start resumes.
TEST_F(Pads, APadPulledOutLetsGoAndPausesAndOnePluggedInTakesItsRover)
{
    std::unique_ptr<VirtualPad> first(new VirtualPad("first"));
    VirtualPad second("second");
    Tick();
    Source.TakeChanges();
    first->Button(SDL_CONTROLLER_BUTTON_A, true);
    first->Axis(SDL_CONTROLLER_AXIS_LEFTY, -fullTravel - 1);
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(fire | faster, Tick().robots[0].held);

    first.reset();
    TickInput input = Tick();
    EXPECT_EQ(0, input.robots[0].held | input.robots[0].pressed);
    EXPECT_EQ(fire, input.robots[1].held);
    EXPECT_TRUE(input.pause);
    std::vector<PadSource::Change> changes = Source.TakeChanges();
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0, changes[0].rover);
    EXPECT_FALSE(changes[0].connected);
    EXPECT_FALSE(Source.HasPad(0));
    EXPECT_TRUE(Source.HasPad(1));

    // Paused, the pad comes back: it pauses nothing, and its Start is the resume.
    VirtualPad again("again");
    input = TickInput();
    Source.GiveWhilePaused(MatchState(), input);
    EXPECT_FALSE(input.pause);
    changes = Source.TakeChanges();
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0, changes[0].rover);
    EXPECT_TRUE(changes[0].connected);
    again.Button(SDL_CONTROLLER_BUTTON_START, true);
    input = TickInput();
    Source.GiveWhilePaused(MatchState(), input);
    EXPECT_TRUE(input.pause);
    again.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(right, Tick().robots[0].held);

    // A third pad drives nothing, and going pauses nothing.
    {
        VirtualPad third("third");
        third.Button(SDL_CONTROLLER_BUTTON_A, true);
        input = Tick();
        EXPECT_EQ(right, input.robots[0].held);
    }
    input = Tick();
    EXPECT_FALSE(input.pause);
    EXPECT_TRUE(Source.TakeChanges().empty());
}

// Over the network, or against the computer, every pad drives the one rover, and a lost pad pauses
// nothing: the pause would be both sides'.
TEST_F(Pads, OneRoverTakesEveryPad)
{
    Source.DriveOneRover(1);
    Source.SetPauseOnLoss(false);
    VirtualPad first("first");
    std::unique_ptr<VirtualPad> second(new VirtualPad("second"));
    Tick();
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    second->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    TickInput input = Tick();
    EXPECT_EQ(0, input.robots[0].held);
    EXPECT_EQ(fire | faster, input.robots[1].held);
    second.reset();
    input = Tick();
    EXPECT_FALSE(input.pause);
    EXPECT_EQ(fire, input.robots[1].held);
}

// A keys file rebinds a rover's pad rows: a row named there drives only what it names, an input it
// takes leaves the rows not named, and the key bindings pass its pad lines over without a word.
TEST_F(Pads, AKeysFileRebindsThePad)
{
    TempFolder folder;
    const std::string path = folder.Write("keys.conf", "rover1-fire = pad:b\n"
                                                       "rover1-left = pad:a pad:-rightx\n"
                                                       "rover2-fire = pad:nosuch\n"
                                                       "camera-zoom-in = pad:a\n"
                                                       "rover1-right = pad:a\n"
                                                       "rover1-faster = w\n");
    testing::internal::CaptureStderr();
    KeyBindings keys;
    EXPECT_TRUE(keys.Read(path, true));
    PadLayout layout;
    layout.Read(path);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, errors.find(":1:")) << errors;
    EXPECT_EQ(std::string::npos, errors.find(":2:")) << errors;
    EXPECT_NE(std::string::npos, errors.find(path + ":3: 'pad:nosuch' is not a pad input"))
        << errors;
    EXPECT_NE(std::string::npos, errors.find(path + ":4:")) << errors;
    EXPECT_NE(std::string::npos, errors.find(path + ":5:")) << errors;
    EXPECT_EQ(std::string::npos, errors.find(":6:")) << errors;

    Source.SetLayout(layout);
    VirtualPad first("first");
    VirtualPad second("second");
    Tick();
    struct Rebound
    {
        const char* name;
        VirtualPad& pad;
        SDL_GameControllerButton button;
        int rover;
        unsigned char controls;
    };
    const Rebound cases[] = {
        {"b fires now", first, SDL_CONTROLLER_BUTTON_B, 0, fire},
        {"a turns left, and no longer fires", first, SDL_CONTROLLER_BUTTON_A, 0, left},
        {"the d-pad still turns right", first, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, right},
        {"a bad line keeps the default", second, SDL_CONTROLLER_BUTTON_A, 1, fire},
    };
    for (const Rebound& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.pad.Button(c.button, true);
        EXPECT_EQ(c.controls, Tick().robots[c.rover].held);
        c.pad.Button(c.button, false);
        Tick();
    }
    first.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -fullTravel - 1);
    EXPECT_EQ(left, Tick().robots[0].held);
}

// What a match played on pads is recorded as replays it, tick for tick, where no pad is.
TEST_F(Pads, AMatchOnPadsReplaysToTheSameDigest)
{
    TempFolder folder;
    const std::string path = folder.Path("pads.rec");
    const std::unique_ptr<Level> level = BuildLevel();
    Match played(*level);
    MatchEvents events;
    const long long ticks = 600;
    {
        MatchRecorder recorder;
        RecordingError error = {};
        ASSERT_TRUE(recorder.Open(path.c_str(), error, MatchRules())) << error.fault;
        VirtualPad first("first");
        VirtualPad second("second");
        for (long long tick = 0; tick < ticks; tick++)
        {
            // Bursts of driving, turning and fire, each on its own rhythm.
            first.Button(SDL_CONTROLLER_BUTTON_A, tick % 7 < 2);
            first.Axis(SDL_CONTROLLER_AXIS_LEFTX, tick % 90 < 30 ? -fullTravel : 0);
            first.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, tick % 50 < 20);
            second.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                        tick % 11 < 3 ? fullTravel : triggerAtRest);
            second.Axis(SDL_CONTROLLER_AXIS_LEFTY, tick % 60 < 25 ? -fullTravel : 10000);
            second.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, tick % 45 < 10);
            const TickInput input = Tick(played.GetState());
            recorder.Record(tick, input);
            played.Step(input, events);
        }
        recorder.RecordEscape(ticks);
    }
    EXPECT_NE(DigestOf(level->Start), DigestOf(played.GetState())) << "the pads did nothing";

    Replay replay;
    RecordingError error = {};
    ASSERT_TRUE(replay.Load(path.c_str(), error)) << error.fault;
    Match replayed(*level);
    long long tick = 0;
    while (!replay.EndsNow() && tick < 2 * ticks)
    {
        TickInput input;
        replay.Give(replayed.GetState(), input);
        replayed.Step(input, events);
        tick++;
    }
    EXPECT_EQ(ticks, tick);
    EXPECT_EQ(DigestOf(played.GetState()), DigestOf(replayed.GetState()));
}
