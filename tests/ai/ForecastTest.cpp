#include "ai/Forecast.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "match/RobotControl.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

const int flightLimit = 200;

// Rover 2 fires one shot from each place on each of the headings the keys reach, at Rover 1
// standing at the start: the real match must do what the forecast says, hit for hit and tick
// for tick. The places send shots straight and z-flipped through the pods, after a bounce and
// without one, and into the walls.
class ForecastAgainstTheMatch : public testing::TestWithParam<Vector3>
{
protected:
    ForecastAgainstTheMatch() : level(BuildLevel()) {}

    // The match with Rover 2 moved there and turned that many times to the left.
    MatchState Aimed(int turns) const
    {
        MatchState state = level->Start;
        Robot& shooter = state.Robots.Get(1);
        shooter.SetPosition(GetParam());
        shooter.SetFacing(shooter.GetFacing(), false);
        for (int i = 0; i < turns; i++)
        {
            DriveRobot(shooter, RobotCommand::TurnLeft);
        }
        return state;
    }

    std::unique_ptr<Level> level;
};

TEST_P(ForecastAgainstTheMatch, HitsOnTheForecastTick)
{
    Forecast forecast(*level);
    int hits = 0;
    for (int turns = 0; turns < 26; turns++)
    {
        const MatchState state = Aimed(turns);
        const Bullet shot = FireGun(level->Guns[1], state.Robots.Get(1), 0);
        const int foreseen = forecast.TicksToHit(shot, state.Robots.Get(0), flightLimit);

        Match match(*level);
        match.Restore(state);
        TickInput input;
        input.robots[1].pressed = ButtonBit(RobotCommand::Fire);
        MatchEvents events;
        int hitTick = 0;
        for (int tick = 1; tick <= flightLimit && hitTick == 0; tick++)
        {
            match.Step(input, events);
            input = TickInput();
            for (const MatchEvent& event : events)
            {
                if (event.kind == EventKind::Hit)
                {
                    hitTick = tick;
                }
            }
        }
        EXPECT_EQ(foreseen, hitTick) << turns << " turns";
        hits += hitTick > 0 ? 1 : 0;
    }
    EXPECT_GT(hits, 0) << "no heading from here hits: the place tells nothing";
}

// Where the bullet stands in each step, and for how many steps it can hurt: while it flies, then
// while it explodes where the second wall stopped it.
TEST_P(ForecastAgainstTheMatch, TracesTheFlightAndTheExplosion)
{
    Forecast forecast(*level);
    float x[flightLimit];
    float z[flightLimit];
    for (int turns = 0; turns < 26; turns++)
    {
        MatchState state = Aimed(turns);
        // Rover 1 out of the way: nothing stops the bullet but the walls.
        state.Robots.Get(0).SetHitPoints(0);
        state.Robots.Get(0).SetExploding(true);
        while (!state.Robots.Get(0).AdvanceExplosion())
        {
        }
        const Bullet shot = FireGun(level->Guns[1], state.Robots.Get(1), 0);
        const int count = forecast.Trace(shot, x, z, flightLimit);

        Match match(*level);
        match.Restore(state);
        TickInput input;
        input.robots[1].pressed = ButtonBit(RobotCommand::Fire);
        MatchEvents events;
        int spentTick = -1;
        for (int tick = 0; tick < flightLimit && spentTick < 0; tick++)
        {
            match.Step(input, events);
            input = TickInput();
            bool moved = false;
            for (const MatchEvent& event : events)
            {
                moved = moved || event.kind == EventKind::Transport ||
                        event.kind == EventKind::WallStop;
                if (event.kind == EventKind::BulletSpent)
                {
                    spentTick = tick;
                }
            }
            const BulletList& bullets = match.GetState().Bullets;
            if (!moved && bullets.Count() == 1 && tick < count)
            {
                EXPECT_EQ(x[tick], static_cast<float>(bullets.Get(0).GetPosition().x))
                    << turns << " turns, tick " << tick;
                EXPECT_EQ(z[tick], static_cast<float>(bullets.Get(0).GetPosition().z))
                    << turns << " turns, tick " << tick;
            }
        }
        // Tested against the robots up to the step its explosion ends in. Some headings send a
        // bullet from pod to pod without ever touching a wall; it flies past the limit.
        EXPECT_EQ(count, spentTick < 0 ? flightLimit : spentTick + 1) << turns << " turns";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ForecastAgainstTheMatch,
                         testing::Values(Vector3(25, 5, 0), Vector3(12, 5, -12), Vector3(45, 5, 18),
                                         Vector3(30, 5, -20)));

} // namespace
