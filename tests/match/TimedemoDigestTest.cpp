#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <gtest/gtest.h>
#include <memory>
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
// of the same recording ends. The busy match fires thousands of shots, many of them at once, and
// defeats Rover 2, whose gun then falls silent; three of its last shots would circle the pods for
// ever, and end at a pod instead.
TEST(TimedemoDigest, SteppingWithoutDrawingEndsWhereTheTimedemoEnds)
{
    const DigestCase cases[] = {
        {"the demo", ReadShippedRecording("data/demo.rec"), 307,
         "digest: Rover 1 at (-30.172534, 5.000000, 7.668598) facing (0.559193, 0.000000, "
         "0.829038) hp 163; Rover 2 at (34.925674, 5.000000, -14.715417) facing (-0.559193, "
         "0.000000, -0.829038) hp 129; 0 bullets in play"},
        {"a busy match", MakeBusyRecording(20, 6000), 6000,
         "digest: Rover 1 at (-18.654129, 5.000000, 22.125602) facing (0.788011, 0.000000, "
         "-0.615661) hp 186; Rover 2 at (44.317571, 5.000000, -24.442201) facing (-0.978148, "
         "0.000000, 0.207912) hp -158; 6 bullets in play"},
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

} // namespace
