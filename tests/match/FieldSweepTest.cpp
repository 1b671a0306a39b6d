#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The field's walls face into it from x = -60 and 60 and z = -30 and 30. A bullet is never
// farther out than the step that carried it into a wall, and half its own width: the bounce
// leaves it there, and its next step carries it back out.
const double fieldHalfWidth = 60.0;
const double fieldHalfDepth = 30.0;
const double deepestInAWall = 2.5 + 0.5;
const long long sweepTicks = 6000;
const unsigned sweepSeeds = 12;

struct Sweep
{
    std::string name;
    Recording recording;
};

// Left behind by knock-backs, a gun point could stand beyond a wall, and what it fired flew on out
// of the field for ever; a defeated rover's gun went on firing. Long seeded matches and the demo,
// every bullet at every tick.
TEST(FieldSweep, NoBulletEverLeavesTheField)
{
    std::vector<Sweep> sweeps = {{"the demo", ReadShippedRecording("data/demo.rec")}};
    for (unsigned seed = 1; seed <= sweepSeeds; seed++)
    {
        sweeps.push_back(
            {"busy match " + std::to_string(seed), MakeBusyRecording(seed, sweepTicks)});
    }
    const std::unique_ptr<Level> level = BuildLevel();
    for (const Sweep& sweep : sweeps)
    {
        SCOPED_TRACE(sweep.name);
        Match match(*level);
        MatchEvents events;
        long long outside = 0;
        std::string first;
        for (const TickInput& input : TimedemoTicks(sweep.recording))
        {
            match.Step(input, events);
            for (const Bullet& bullet : match.GetState().Bullets)
            {
                const Vector3 at = bullet.GetPosition();
                if (std::fabs(at.x) <= fieldHalfWidth + deepestInAWall &&
                    std::fabs(at.z) <= fieldHalfDepth + deepestInAWall)
                {
                    continue;
                }
                if (outside++ == 0)
                {
                    first = "bullet " + std::to_string(bullet.GetId()) + " at x " +
                            std::to_string(at.x) + ", z " + std::to_string(at.z) + " in tick " +
                            std::to_string(match.GetState().Tick);
                }
            }
        }
        EXPECT_EQ(0, outside) << "first " << first;
    }
}

} // namespace
