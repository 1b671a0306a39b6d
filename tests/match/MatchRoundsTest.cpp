#include "match/Level.h"
#include "match/Match.h"
#include "match/RobotControl.h"
#include "match/Tick.h"
#include "objects/Robot.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

const int rover1 = 0;
const int rover2 = 1;
// A bullet this far in front of a rover at its start reaches it in the first tick.
const double firstTickGap = 7.0;
const double bulletSpeed = 2.5;

// Both rovers on their last hit point; a bullet of Rover 1's reaches Rover 2 in the first tick,
// and one of Rover 2's reaches Rover 1 ten ticks later.
std::unique_ptr<Level> LastPointLevel()
{
    std::unique_ptr<Level> level = MakeBareLevel();
    for (int robot = 0; robot < 2; robot++)
    {
        level->Start.Robots.Get(robot).SetHitPoints(1);
    }
    const Vector3 rover2At = level->Start.Robots.Get(rover2).GetPosition();
    const Vector3 rover1At = level->Start.Robots.Get(rover1).GetPosition();
    level->Start.Bullets.Add(MakeBullet(rover2At - Vector3(firstTickGap, 0, 0),
                                        Vector3(bulletSpeed, 0, 0), rover1,
                                        level->Start.NextBulletId++));
    level->Start.Bullets.Add(MakeBullet(rover1At + Vector3(firstTickGap + 10 * bulletSpeed, 0, 0),
                                        Vector3(-bulletSpeed, 0, 0), rover2,
                                        level->Start.NextBulletId++));
    return level;
}

bool AnyEvent(const MatchEvents& events, EventKind kind, int robot)
{
    for (const MatchEvent& event : events)
    {
        if (event.kind == kind && event.robot == robot)
        {
            return true;
        }
    }
    return false;
}

struct RoundCase
{
    const char* name;
    int rounds;
    // Rover 1's round wins before the round played.
    int winsBefore;
    MatchOutcome matchOutcome;
    // Rover 1 keeps its last point when the later bullet comes.
    bool spared;
    bool breakFollows;
};

// Rover 1 takes the round at the first tick; Rover 2's bullet arrives afterwards.
TEST(MatchRounds, TheFirstDefeatDecidesTheRoundAndSparesTheSurvivor)
{
    const RoundCase cases[] = {
        {"one round: as a single defeat always did", 1, 0, MatchOutcome::Won, false, false},
        {"first of three rounds", 3, 0, MatchOutcome::Playing, true, true},
        {"the third win of three", 3, 2, MatchOutcome::Won, true, false},
        {"the fourth win of five", 5, 3, MatchOutcome::Playing, true, true},
    };
    for (const RoundCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Level> level = LastPointLevel();
        level->Start.Round.wins[rover1] = c.winsBefore;
        Match match(*level, MatchRules{c.rounds, unlimitedShots});
        MatchEvents events;
        match.Step(TickInput(), events);
        const RoundState& round = match.GetState().Round;
        EXPECT_EQ(MatchOutcome::Won, round.result.outcome);
        EXPECT_EQ(rover1, round.result.winner);
        EXPECT_EQ(c.winsBefore + 1, round.wins[rover1]);
        EXPECT_EQ(c.matchOutcome, match.GetResult().outcome);
        EXPECT_EQ(c.breakFollows ? Match::roundBreakTicks : 0, round.countdown);

        bool survivorHit = false;
        for (int tick = 0; tick < 20; tick++)
        {
            match.Step(TickInput(), events);
            survivorHit = survivorHit || AnyEvent(events, EventKind::Hit, rover1);
        }
        const Robot& survivor = match.GetState().Robots.Get(rover1);
        EXPECT_EQ(c.spared, survivor.GetHitPoints() == 1);
        EXPECT_EQ(!c.spared, survivorHit);
        EXPECT_EQ(!c.spared, survivor.IsExploding() || !survivor.IsAlive());
        // The round's result stands over the field: Rover 1 won it and still stands.
        EXPECT_EQ(rover1, match.GetState().Round.result.winner);
    }
}

// The break counts down to the tick that puts both rovers back at their starts, every bullet
// gone, the rounds won kept.
TEST(MatchRounds, TheBreakEndsWithBothRoversAtTheirStarts)
{
    const std::unique_ptr<Level> level = LastPointLevel();
    Match match(*level, MatchRules{3, unlimitedShots});
    MatchEvents events;
    TickInput drive;
    drive.robots[rover1].held = ButtonBit(RobotCommand::Faster);
    match.Step(drive, events);
    for (int tick = 1; tick < Match::roundBreakTicks; tick++)
    {
        match.Step(drive, events);
        ASSERT_EQ(1, match.GetState().Round.number);
    }
    const MatchState& state = match.GetState();
    EXPECT_EQ(1, state.Round.countdown);
    EXPECT_NE(level->Start.Robots.Get(rover1).GetPosition().x,
              state.Robots.Get(rover1).GetPosition().x);
    EXPECT_FALSE(state.Robots.Get(rover2).IsAlive() && !state.Robots.Get(rover2).IsExploding());

    match.Step(TickInput(), events);
    EXPECT_EQ(2, state.Round.number);
    EXPECT_EQ(0, state.Round.countdown);
    EXPECT_EQ(MatchOutcome::Playing, state.Round.result.outcome);
    EXPECT_EQ(1, state.Round.wins[rover1]);
    EXPECT_EQ(0, state.Bullets.Count());
    for (int robot = 0; robot < 2; robot++)
    {
        const Robot& start = level->Start.Robots.Get(robot);
        const Robot& now = state.Robots.Get(robot);
        EXPECT_TRUE(now.IsAlive());
        EXPECT_FALSE(now.IsExploding());
        EXPECT_EQ(start.GetHitPoints(), now.GetHitPoints());
        EXPECT_EQ(start.GetFacing().x, now.GetFacing().x);
        // The held key's first move after the reset is this tick's.
        EXPECT_NEAR(start.GetPosition().x, now.GetPosition().x, robot == rover1 ? 1.0 : 0.0);
    }

    match.Restart();
    EXPECT_EQ(1, match.GetState().Round.number);
    EXPECT_EQ(0, match.GetState().Round.wins[rover1]);
}

// A round both rovers lose in one tick gives no one a win, and is played again.
TEST(MatchRounds, ADrawnRoundIsPlayedAgain)
{
    const std::unique_ptr<Level> level = LastPointLevel();
    Bullet& late = level->Start.Bullets.Get(1);
    late.SetPosition(late.GetPosition() - Vector3(10 * bulletSpeed, 0, 0));
    Match match(*level, MatchRules{3, unlimitedShots});
    MatchEvents events;
    match.Step(TickInput(), events);
    const RoundState& round = match.GetState().Round;
    EXPECT_EQ(MatchOutcome::Draw, round.result.outcome);
    EXPECT_EQ(0, round.wins[rover1] + round.wins[rover2]);
    EXPECT_EQ(MatchOutcome::Playing, match.GetResult().outcome);
    EXPECT_EQ(Match::roundBreakTicks, round.countdown);
}

struct ShotCase
{
    const char* name;
    int limit;
    int ownInFlight;
    int ownExploding;
    int othersInFlight;
    // Ticks since the bullets were fired.
    long long age;
    bool fires;
};

const long long fresh = 10;
const long long countedFlightTicks = 5 * ticksPerSecond;

// Bullets already in flight, well away from everything, then Rover 1's fire pressed.
TEST(MatchRounds, FireDoesNothingWhileTheLimitIsInFlight)
{
    const ShotCase cases[] = {
        {"one below the limit", 3, 2, 0, 0, fresh, true},
        {"at the limit", 3, 3, 0, 0, fresh, false},
        {"at the highest limit", 10, 10, 0, 0, fresh, false},
        {"one below the highest", 10, 9, 0, 0, fresh, true},
        {"exploding bullets are not in flight", 3, 2, 1, 0, fresh, true},
        {"the other rover's bullets are its own", 3, 2, 0, 3, fresh, true},
        {"still counted just before the longest flight", 3, 3, 0, 0, countedFlightTicks - 1, false},
        // A bullet can fly from pod to pod for ever; it must not take the gun with it.
        {"a bullet flying for ever frees its place", 3, 3, 0, 0, countedFlightTicks, true},
        {"no limit", unlimitedShots, 10, 0, 0, fresh, true},
    };
    for (const ShotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Level> level = MakeBareLevel();
        MatchState& start = level->Start;
        start.Tick = c.age;
        const int own = c.ownInFlight + c.ownExploding;
        for (int i = 0; i < own + c.othersInFlight; i++)
        {
            const int owner = i < own ? rover1 : rover2;
            const int id = start.NextBulletId++;
            Bullet bullet = MakeBullet(Vector3(-10.0 + i, 5, 20), Vector3(0, 0, -0.01), owner, id);
            bullet.SetExploding(i >= c.ownInFlight && owner == rover1);
            start.Bullets.Add(bullet);
            RecentShots& fired = start.Fired[owner];
            fired.shots[fired.next] = ShotRecord{id, 0};
            fired.next = (fired.next + 1) % mostShots;
        }
        Match match(*level, MatchRules{1, c.limit});
        TickInput fire;
        fire.robots[rover1].pressed = ButtonBit(RobotCommand::Fire);
        MatchEvents events;
        match.Step(fire, events);
        EXPECT_EQ(c.fires, AnyEvent(events, EventKind::Shot, rover1));
    }
}

// The limit counts what the match fired itself.
TEST(MatchRounds, HeldFireStopsAtTheLimit)
{
    const std::unique_ptr<Level> level = MakeBareLevel();
    // Away from Rover 2, so that nothing ends a bullet before the limit is reached.
    level->Start.Robots.Get(rover1).SetFacing(Vector3(-1, 0, 0), true);
    Match match(*level, MatchRules{1, fewestShots});
    TickInput fire;
    fire.robots[rover1].held = ButtonBit(RobotCommand::Fire);
    fire.robots[rover1].pressed = ButtonBit(RobotCommand::Fire);
    MatchEvents events;
    int shots = 0;
    for (int tick = 0; tick < ticksPerSecond; tick++)
    {
        match.Step(fire, events);
        shots += AnyEvent(events, EventKind::Shot, rover1) ? 1 : 0;
        fire.robots[rover1].pressed = 0;
    }
    EXPECT_EQ(fewestShots, shots);
}

} // namespace
