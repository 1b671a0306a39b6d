#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/Wall.h"
#include "support/GeometryPrinting.h"
#include "support/MatchRun.h"
#include "support/SceneFixtures.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

const int rover1 = 0;
const int rover2 = 1;

int Count(const MatchEvents& events, EventKind kind)
{
    int count = 0;
    for (const MatchEvent& event : events)
    {
        count += event.kind == kind ? 1 : 0;
    }
    return count;
}

// A match on the bare level: the two rovers at their starts and nothing else, unless a test adds
// to the level or puts a state of its own in.
class MatchStep : public testing::Test
{
protected:
    MatchStep() : level(MakeBareLevel()) {}

    Match& Start()
    {
        match.reset(new Match(*level));
        return *match;
    }

    // The state as it stands, changed by `change`, put back into the match.
    void Edit(const std::function<void(MatchState&)>& change)
    {
        MatchState state = match->GetState();
        change(state);
        match->Restore(state);
    }

    void Step(const TickInput& input = TickInput()) { match->Step(input, events); }

    const Robot& Rover(int index) const { return match->GetState().Robots.Get(index); }

    std::unique_ptr<Level> level;
    std::unique_ptr<Match> match;
    MatchEvents events;
};

TEST_F(MatchStep, FireMakesItsBulletAtTheStartOfTheTick)
{
    Start();
    Step(Taps({{rover1, RobotCommand::Fire}, {rover2, RobotCommand::Fire}}));
    const MatchState& state = match->GetState();
    EXPECT_EQ(1, state.Tick);
    EXPECT_EQ(2, state.NextBulletId);
    ASSERT_EQ(2, state.Bullets.Count());
    // Made at the gun point, then moved by the same tick's update.
    EXPECT_EQ(Vector3(-17.5, 5, 0), state.Bullets.Get(0).GetPosition());
    EXPECT_EQ(Vector3(17.5, 5, 0), state.Bullets.Get(1).GetPosition());
    EXPECT_EQ(0, state.Bullets.Get(0).GetId());
    EXPECT_EQ(1, state.Bullets.Get(1).GetOwner());
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(EventKind::Shot, events[0].kind);
    EXPECT_EQ(rover1, events[0].robot);
    EXPECT_EQ(0, events[0].bullet);
    EXPECT_EQ(Vector3(-20, 5, 0), events[0].where);
    EXPECT_EQ(rover2, events[1].robot);

    // A step without commands reports nothing that did not happen in it.
    Step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(2, match->GetState().Tick);
}

// Each button acts once however often it was tapped, in the binding table's order (faster,
// slower, fire, then the turns), before the move: a shot and a turn in one tick fly the old way.
TEST_F(MatchStep, ButtonsApplyOnceInTheTablesOrderBeforeTheMove)
{
    Start();
    const Vector3 facing = Rover(rover1).GetFacing();
    Step(Taps({{rover1, RobotCommand::Faster},
               {rover1, RobotCommand::Faster},
               {rover1, RobotCommand::TurnLeft},
               {rover1, RobotCommand::Fire},
               {rover1, RobotCommand::Fire},
               {rover2, RobotCommand::Slower}}));
    const Robot& left = Rover(rover1);
    EXPECT_DOUBLE_EQ(0.1, left.GetSpeed());
    ExpectNear(Vector3(-25, 5, 0) + left.GetFacing() * 0.1, left.GetPosition());
    EXPECT_GT((left.GetFacing() - facing).Length(), 0.1) << "the turn was not made";
    ASSERT_EQ(1, match->GetState().Bullets.Count());
    ExpectNear(facing * 2.5, match->GetState().Bullets.Get(0).GetVelocity());
    EXPECT_DOUBLE_EQ(-0.1, Rover(rover2).GetSpeed());

    // The turn of the tick before is the one a shot now flies along.
    Step(Taps({{rover1, RobotCommand::Fire}}));
    ASSERT_EQ(2, match->GetState().Bullets.Count());
    ExpectNear(left.GetFacing() * 2.5, match->GetState().Bullets.Get(1).GetVelocity());
}

TEST_F(MatchStep, RestartGoesBackToTheLevelsStart)
{
    Start();
    Step(Taps({{rover1, RobotCommand::Fire}, {rover2, RobotCommand::Faster}}));
    Step();
    match->Restart();
    const MatchState& state = match->GetState();
    EXPECT_EQ(0, state.Tick);
    EXPECT_EQ(0, state.Bullets.Count());
    EXPECT_EQ(0, state.NextBulletId);
    EXPECT_EQ(Vector3(25, 5, 0), Rover(rover2).GetPosition());
    EXPECT_EQ(0.0, Rover(rover2).GetSpeed());
}

TEST_F(MatchStep, BulletExplosionEndsInItsSixthTickAndIsDroppedInTheNext)
{
    level->Start.Bullets.Add(MakeBullet(Vector3(0, 5, 10), Vector3(0, 0, 0), rover1, 0));
    level->Start.Bullets.Get(0).SetExploding(true);
    level->Start.NextBulletId = 1;
    Start();
    for (int tick = 1; tick <= 5; tick++)
    {
        Step();
        ASSERT_TRUE(match->GetState().Bullets.Get(0).IsExploding()) << "tick " << tick;
        EXPECT_TRUE(events.empty());
    }
    Step();
    EXPECT_FALSE(match->GetState().Bullets.Get(0).IsLive());
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EventKind::BulletSpent, events[0].kind);
    EXPECT_EQ(0, events[0].bullet);
    EXPECT_EQ(rover1, events[0].robot);
    EXPECT_EQ(1, match->GetState().Bullets.Count());
    Step();
    EXPECT_EQ(0, match->GetState().Bullets.Count());
}

TEST_F(MatchStep, RobotGoneAfterFiftyTicksIsOnlyStoppedByWalls)
{
    level->Field.AddWall(
        Wall(Vector3(60, 5, 0), Vector3(-1, 0, 0), 0.0, Bounds(0, 10, -30, 30), 1.0));
    Robot& loser = level->Start.Robots.Get(rover2);
    loser.SetHitPoints(1);
    loser.SetSpeed(-1.0); // backing towards the wall, onto a bullet at rest
    level->Start.Bullets.Add(MakeBullet(Vector3(26, 5, 0), Vector3(0, 0, 0), rover1, 0));
    level->Start.NextBulletId = 1;
    Start();

    int lastExplodingTick = 0;
    int defeats = 0;
    int goneTick = 0;
    for (int tick = 1; tick <= 51; tick++)
    {
        Step();
        defeats += Count(events, EventKind::Defeat);
        if (Count(events, EventKind::RobotGone) > 0)
        {
            EXPECT_EQ(0, goneTick) << "gone twice";
            goneTick = tick;
            EXPECT_EQ(rover2, events.back().robot);
        }
        if (Rover(rover2).IsExploding())
        {
            lastExplodingTick = tick;
        }
    }
    EXPECT_EQ(49, lastExplodingTick);
    EXPECT_EQ(50, goneTick);
    EXPECT_FALSE(Rover(rover2).IsAlive());
    EXPECT_FALSE(Rover(rover2).IsExploding());
    // Hit in each of the bullet's six ticks, a defeat with each of them.
    EXPECT_EQ(-5, Rover(rover2).GetHitPoints());
    EXPECT_EQ(6, defeats);
    const Vector3 restingPlace = Rover(rover2).GetPosition();

    // A robot that is gone is not moved or hit...
    Edit([](MatchState& state)
         { state.Bullets.Add(MakeBullet(Vector3(25, 5, 0), Vector3(0, 0, 0), rover1, 1)); });
    Step();
    EXPECT_EQ(restingPlace, Rover(rover2).GetPosition());
    EXPECT_EQ(-5, Rover(rover2).GetHitPoints());
    EXPECT_EQ(0, Count(events, EventKind::Hit));

    // ...but a wall it overlaps still puts it back and stops it.
    Edit([](MatchState& state) { state.Robots.Get(rover2).SetPosition(Vector3(56, 5, 0)); });
    Step();
    EXPECT_EQ(restingPlace, Rover(rover2).GetPosition());
    EXPECT_EQ(0.0, Rover(rover2).GetSpeed());
}

// Once at or below zero a rover's gun is silent, through its explosion and after it: the other
// rover fires as ever.
TEST_F(MatchStep, ADefeatedRoverFiresNoMore)
{
    struct FireCase
    {
        const char* name;
        int hitPoints;
        int ticksAfterDefeat; // stepped before the fire command; -1: never defeated
        bool fires;
    };
    const FireCase cases[] = {
        {"one point left", 1, -1, true},
        {"at zero", 0, 0, false},
        {"exploding", -3, 10, false},
        {"gone", -1, 60, false},
    };
    for (const FireCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        level->Start.Robots.Get(rover2).SetHitPoints(c.hitPoints);
        level->Start.Robots.Get(rover2).SetExploding(c.ticksAfterDefeat >= 0);
        Start();
        for (int tick = 0; tick < c.ticksAfterDefeat; tick++)
        {
            Step();
        }
        Step(Taps({{rover2, RobotCommand::Fire}, {rover1, RobotCommand::Fire}}));
        const MatchState& state = match->GetState();
        EXPECT_EQ(c.fires ? 2 : 1, state.Bullets.Count());
        EXPECT_EQ(c.fires ? 2 : 1, state.NextBulletId);
        EXPECT_EQ(c.fires ? 2 : 1, Count(events, EventKind::Shot));
        int rover1Bullets = 0;
        for (const Bullet& bullet : state.Bullets)
        {
            rover1Bullets += bullet.GetOwner() == rover1 ? 1 : 0;
        }
        EXPECT_EQ(1, rover1Bullets);
    }
}

// A knock-back moves the gun point with the body. Left behind, a rover pushed back many times
// without turning and then driven to the middle wall would fire from the other half.
TEST(GunPoint, AfterKnockBacksTheRoverFiresFromItsOwnHalf)
{
    const std::unique_ptr<Level> level = BuildLevel();
    Match match(*level);
    MatchEvents events;
    // Rover 1's shots, one a tick, each coming at Rover 2's front along +x.
    for (int volley = 0; volley < 20; volley++)
    {
        MatchState state = match.GetState();
        const Vector3 front = state.Robots.Get(rover2).GetPosition() - Vector3(6, 0, 0);
        state.Bullets.Add(MakeBullet(front, Vector3(2.5, 0, 0), rover1, state.NextBulletId++));
        match.Restore(state);
        match.Step(TickInput(), events);
    }
    const Robot& pushed = match.GetState().Robots.Get(rover2);
    ASSERT_GT(pushed.GetPosition().x, 30.0) << "too few knock-backs to show a fault";
    ASSERT_GT(pushed.GetHitPoints(), 0);
    ExpectNear(pushed.GetPosition() + pushed.GetFacing() * 5.0, pushed.GetGunPoint(), 1e-9);

    // Faster at every tick, up to full speed, towards the middle wall, until it stops there.
    const TickInput faster = Taps({{rover2, RobotCommand::Faster}});
    int ticks = 0;
    do
    {
        match.Step(ticks < 30 ? faster : TickInput(), events);
    } while (Count(events, EventKind::RobotStopped) == 0 && ticks++ < 100);
    // The divider's two walls share one footprint; the first to meet the rover stops it.
    ASSERT_EQ(dividerLeftWallIndex, events.back().wall);

    match.Step(Taps({{rover2, RobotCommand::Fire}}), events);
    ASSERT_EQ(EventKind::Shot, events[0].kind);
    EXPECT_GT(events[0].where.x, 0.5) << "fired from beyond the middle wall";
    const int shot = events[0].bullet;
    for (int tick = 0; tick < 10; tick++)
    {
        for (const Bullet& bullet : match.GetState().Bullets)
        {
            if (bullet.GetId() == shot)
            {
                EXPECT_GT(bullet.GetPosition().x, 0.0) << "tick " << tick;
            }
        }
        match.Step(TickInput(), events);
    }
}

// Each kind of event, from a scene that makes it happen once.
struct EventCase
{
    const char* name;
    // Adds to the bare level and its start what the scene needs.
    void (*scene)(Level& level);
    TickInput firstTick;
    int ticks;
    MatchEvent expected;
};

void AddFarWall(Level& level)
{
    level.Field.AddWall(
        Wall(Vector3(0, 5, -30), Vector3(0, 0, 1), 0.0, Bounds(-60, 60, -10, 0), 1.0));
}

void AddBullet(Level& level, const Vector3& position, const Vector3& velocity)
{
    level.Start.Bullets.Add(MakeBullet(position, velocity, rover1, level.Start.NextBulletId++));
}

TEST(MatchEvents, EachKindFromASceneThatMakesItOnce)
{
    const EventCase cases[] = {
        {"shot",
         [](Level&) {},
         Taps({{rover2, RobotCommand::Fire}}),
         1,
         {EventKind::Shot, rover2, 0, -1, -1, Vector3(20, 5, 0), Vector3(20, 5, 0)}},
        {"bounce",
         [](Level& level)
         {
             AddFarWall(level);
             AddBullet(level, Vector3(-20, 5, -27), Vector3(0, 0, -2.5));
         },
         TickInput(),
         1,
         {EventKind::Bounce, rover1, 0, 0, -1, Vector3(-20, 5, -29.5), Vector3(-20, 5, -29.5)}},
        {"wall stop",
         [](Level& level)
         {
             AddFarWall(level);
             AddBullet(level, Vector3(-20, 5, -27), Vector3(0, 0, -2.5));
             level.Start.Bullets.Get(0).AddBounce();
         },
         TickInput(),
         1,
         {EventKind::WallStop, rover1, 0, 0, -1, Vector3(-20, 5, -27), Vector3(-20, 5, -27)}},
        {"hit",
         [](Level& level) { AddBullet(level, Vector3(18, 5, 0), Vector3(2.5, 0, 0)); },
         TickInput(),
         1,
         {EventKind::Hit, rover2, 0, -1, -1, Vector3(25.25, 5, 0), Vector3(25.25, 5, 0)}},
        {"defeat",
         [](Level& level)
         {
             level.Start.Robots.Get(rover2).SetHitPoints(1);
             AddBullet(level, Vector3(18, 5, 0), Vector3(2.5, 0, 0));
         },
         TickInput(),
         1,
         {EventKind::Defeat, rover2, 0, -1, -1, Vector3(25.25, 5, 0), Vector3(25.25, 5, 0)}},
        {"transport",
         [](Level& level)
         {
             std::unique_ptr<TransportPod> entry(
                 new ZFlipPod(Vector3(-5.5, 5, -25), Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4),
                              1.0, Vector3(-5, 0, 5), nullptr));
             std::unique_ptr<TransportPod> exit(new ZFlipPod(Vector3(5.5, 5, -25), Vector3(1, 0, 0),
                                                             0.0, Bounds(-4, 4, -4, 4), 1.0,
                                                             Vector3(5, 0, 5), entry.get()));
             entry->SetPartner(exit.get());
             level.Field.AddPod(std::move(entry));
             level.Field.AddPod(std::move(exit));
             AddBullet(level, Vector3(-5.5, 5, -18), Vector3(0, 0, -2.5));
         },
         TickInput(),
         1,
         {EventKind::Transport, rover1, 0, -1, 0, Vector3(-5.5, 5, -25), Vector3(10.5, 5, -20)}},
        {"robot stopped",
         [](Level& level)
         {
             level.Field.AddWall(
                 Wall(Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), 0.0, Bounds(0, 1, -30, 30), 1.0));
             Robot& rover = level.Start.Robots.Get(rover1);
             rover.SetPosition(Vector3(-6, 5, 0));
             rover.SetSpeed(1.0);
         },
         TickInput(),
         1,
         {EventKind::RobotStopped, rover1, -1, 0, -1, Vector3(-6, 5, 0), Vector3(-6, 5, 0)}},
        {"bullet spent",
         [](Level& level)
         {
             AddBullet(level, Vector3(0, 5, 10), Vector3(1, 0, 0));
             level.Start.Bullets.Get(0).SetExploding(true);
         },
         TickInput(),
         8,
         {EventKind::BulletSpent, rover1, 0, -1, -1, Vector3(0, 5, 10), Vector3(0, 5, 10)}},
        {"robot gone",
         [](Level& level)
         {
             level.Start.Robots.Get(rover1).SetHitPoints(0);
             level.Start.Robots.Get(rover1).SetExploding(true);
         },
         TickInput(),
         60,
         {EventKind::RobotGone, rover1, -1, -1, -1, Vector3(-25, 5, 0), Vector3(-25, 5, 0)}},
    };
    for (const EventCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Level> level = MakeBareLevel();
        c.scene(*level);
        Match match(*level);
        MatchEvents events;
        std::vector<MatchEvent> found;
        for (int tick = 0; tick < c.ticks; tick++)
        {
            match.Step(tick == 0 ? c.firstTick : TickInput(), events);
            for (const MatchEvent& event : events)
            {
                if (event.kind == c.expected.kind)
                {
                    found.push_back(event);
                }
            }
        }
        ASSERT_EQ(1u, found.size());
        const MatchEvent& event = found[0];
        EXPECT_EQ(c.expected.robot, event.robot);
        EXPECT_EQ(c.expected.bullet, event.bullet);
        EXPECT_EQ(c.expected.wall, event.wall);
        EXPECT_EQ(c.expected.pod, event.pod);
        ExpectNear(c.expected.where, event.where);
        ExpectNear(c.expected.to, event.to);
    }
}

} // namespace
