#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct DigestCase
{
    const char* name;
    Recording recording;
    size_t frames;
    // What the game's own --timedemo of the recording prints; tests/e2e/test_step_digest.py holds
    // the real game to this stepping for the same recordings.
    const char* digest;
};

// The whole match stepped on the rules alone, with nothing drawn, ends where the game's timedemo
// of the same recording ends. The busy match fires thousands of shots, many of them through the
// pods, and defeats Rover 1 early, whose gun then falls silent while Rover 2's fires on; the shots
// that would circle the pods for ever end at a pod instead.
TEST(TimedemoDigest, SteppingWithoutDrawingEndsWhereTheTimedemoEnds)
{
    const DigestCase cases[] = {
        {"the demo", ReadShippedRecording("data/demo.rec"), 307,
         "digest: Rover 1 at (-30.172534, 5.000000, 7.668598) facing (0.559193, 0.000000, "
         "0.829038) hp 163; Rover 2 at (34.925674, 5.000000, -14.715417) facing (-0.559193, "
         "0.000000, -0.829038) hp 129; 0 bullets in play"},
        {"a busy match", MakeBusyRecording(20, 6000), 6000,
         "digest: Rover 1 at (-11.022455, 5.000000, -15.912350) facing (0.342020, 0.000000, "
         "-0.939693) hp -201; Rover 2 at (10.469972, 5.000000, -1.704066) facing (0.529919, "
         "0.000000, 0.848048) hp 200; 37 bullets in play"},
    };
    const std::unique_ptr<Level> level = BuildLevel();
    for (const DigestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<TickInput> ticks = TimedemoTicks(c.recording);
        EXPECT_EQ(c.frames, ticks.size());
        Match match(*level);
        MatchEvents events;
        for (const TickInput& input : ticks)
        {
            match.Step(input, events);
        }
        EXPECT_EQ(c.digest, DigestOf(match.GetState()));
        EXPECT_EQ(static_cast<long long>(c.frames), match.GetState().Tick);
    }
}

Recording Parsed(const std::string& text)
{
    Recording recording;
    RecordingError error = {};
    EXPECT_TRUE(ParseRecording(text.data(), text.size(), recording, error)) << error.fault;
    return recording;
}

// A first version's keys were taps that acted at once, so the tick of its last one is stepped and
// its shot is in the match; an ESC, or a second version's last key, ends the match before its
// tick.
TEST(TimedemoDigest, AFirstVersionsLastTickActs)
{
    struct LastTickCase
    {
        const char* name;
        const char* text;
        long long frames;
        int bullets;
    };
    const LastTickCase cases[] = {
        {"first version, fire last", "zarnok-recording 1\n3 key 119\n10 key 113\n", 11, 1},
        {"first version, fire and turn last", "zarnok-recording 1\n10 key 113\n10 key 97\n", 11, 1},
        {"first version, ESC with the fire", "zarnok-recording 1\n10 key 113\n10 key 27\n", 10, 0},
        {"second version, fire last",
         "zarnok-recording 2\n3 press key 119\n4 release key 119\n10 press key 113\n", 10, 0},
    };
    const std::unique_ptr<Level> level = BuildLevel();
    for (const LastTickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<TickInput> ticks = TimedemoTicks(Parsed(c.text));
        ASSERT_EQ(static_cast<size_t>(c.frames), ticks.size());
        Match match(*level);
        MatchEvents events;
        for (const TickInput& input : ticks)
        {
            match.Step(input, events);
        }
        ASSERT_EQ(c.bullets, match.GetState().Bullets.Count());
        if (c.bullets > 0)
        {
            EXPECT_EQ(0, match.GetState().Bullets.Get(0).GetOwner());
            EXPECT_EQ(EventKind::Shot, events.front().kind);
        }
    }
}

} // namespace
