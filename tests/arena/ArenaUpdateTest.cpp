#include "arena/Arena.h"
#include "arena/BulletList.h"
#include "arena/RobotList.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/Wall.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

const int rover1 = 0;
const int rover2 = 1;

// An arena with the game's two robots, standing still at their starting points, and nothing else;
// each test adds the walls, pods and bullets it needs. Nothing is drawn.
class ArenaUpdate : public testing::Test
{
protected:
    ArenaUpdate() : arena(Vector3(0, -5, 0), Vector3(0, 1, 0), 0.0, Bounds(-50, 50, -25, 25), 1.0)
    {
        robots.Add(MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0)));
        robots.Add(MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0), "Rover 2"));
    }

    // The new bullet's id.
    int Fire(const Vector3& position, const Vector3& velocity, int owner)
    {
        bullets.Add(MakeBullet(position, velocity, owner, nextId));
        return nextId++;
    }

    Bullet& Shot(int id)
    {
        for (Bullet& bullet : bullets)
        {
            if (bullet.GetId() == id)
            {
                return bullet;
            }
        }
        ADD_FAILURE() << "no bullet " << id;
        return bullets.Get(0);
    }

    void AddWall(const Vector3& position, const Vector3& facing, const Bounds& footprint)
    {
        arena.AddWall(Wall(position, facing, 0.0, footprint, 1.0));
    }

    // Two partners; the second's exit is where bullets sent by the first come out.
    void AddPods(const Vector3& entry, const Vector3& exit, const Vector3& exitOffset)
    {
        std::unique_ptr<TransportPod> first(new StraightPod(
            entry, Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4), 1.0, Vector3(-5, 0, 0), nullptr));
        std::unique_ptr<TransportPod> second(new StraightPod(
            exit, Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4), 1.0, exitOffset, first.get()));
        first->SetPartner(second.get());
        arena.AddPod(std::move(first));
        arena.AddPod(std::move(second));
    }

    // The events of this update alone: the arena adds to whatever the list holds.
    void Update()
    {
        events.clear();
        arena.Update(robots, bullets, events);
    }

    std::vector<int> BulletIds() const
    {
        std::vector<int> ids;
        for (const Bullet& bullet : bullets)
        {
            ids.push_back(bullet.GetId());
        }
        return ids;
    }

    int Count(EventKind kind) const
    {
        int count = 0;
        for (const MatchEvent& event : events)
        {
            count += event.kind == kind ? 1 : 0;
        }
        return count;
    }

    Arena arena;
    RobotList robots;
    BulletList bullets;
    MatchEvents events;
    int nextId = 0;
};

TEST_F(ArenaUpdate, RobotsMoveAndAreStoppedByWallsAndPods)
{
    AddWall(Vector3(-60, 5, 0), Vector3(1, 0, 0), Bounds(-10, 0, -30, 30));
    AddPods(Vector3(55, 5, 0), Vector3(-55, 5, -25), Vector3(5, 0, 5));
    Robot& left = robots.Get(rover1);
    Robot& right = robots.Get(rover2);
    left.SetPosition(Vector3(-54, 5, 0));
    left.SetSpeed(-1.5); // backing into the wall
    // Off the pod's centre line; a robot is wider than a pod, so on it no edge of the robot's
    // lies inside the pod's z range.
    right.SetPosition(Vector3(40, 5, 0.5));
    right.SetSpeed(-2.0);

    Update();
    EXPECT_NEAR(-54.0, left.GetPosition().x, 1e-12);
    EXPECT_EQ(0.0, left.GetSpeed());
    EXPECT_NEAR(42.0, right.GetPosition().x, 1e-12);
    EXPECT_EQ(-2.0, right.GetSpeed());
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EventKind::RobotStopped, events[0].kind);
    EXPECT_EQ(rover1, events[0].robot);
    EXPECT_EQ(0, events[0].wall);
    EXPECT_EQ(-1, events[0].pod);

    // Its third step brings its front edge onto the pod's footprint, which begins at x = 51.
    Update();
    EXPECT_TRUE(events.empty()) << "a robot standing still against a wall is not stopped again";
    Update();
    EXPECT_NEAR(44.0, right.GetPosition().x, 1e-12);
    EXPECT_EQ(0.0, right.GetSpeed());
    EXPECT_EQ(Vector3(0, 0, 0), right.GetVelocity());
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EventKind::RobotStopped, events[0].kind);
    EXPECT_EQ(rover2, events[0].robot);
    EXPECT_EQ(-1, events[0].wall);
    EXPECT_EQ(0, events[0].pod);
    EXPECT_EQ(right.GetPosition(), events[0].where);
}

TEST_F(ArenaUpdate, OwnBulletsPassThroughOthersHitEveryUpdate)
{
    Fire(Vector3(-25, 5, 0), Vector3(0, 0, 0), rover1);
    const int shot = Fire(Vector3(23, 5, 0), Vector3(2.5, 0, 0), rover1);
    const int spent = Fire(Vector3(25, 5, 1), Vector3(0, 0, 0), rover1);
    Shot(spent).SetLive(false);
    Shot(spent).SetExploding(true); // kept in the list, but no longer live: it must not hit

    Update();
    EXPECT_EQ(200, robots.Get(rover1).GetHitPoints());
    EXPECT_EQ(199, robots.Get(rover2).GetHitPoints());
    // The bullet moved before the contact test and stopped moving once it exploded.
    EXPECT_EQ(Vector3(25.5, 5, 0), Shot(shot).GetPosition());
    EXPECT_TRUE(Shot(shot).IsExploding());
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EventKind::Hit, events[0].kind);
    EXPECT_EQ(rover2, events[0].robot);
    EXPECT_EQ(shot, events[0].bullet);
    // Where the robot stands after its knock-back.
    EXPECT_EQ(robots.Get(rover2).GetPosition(), events[0].where);

    // An exploding bullet still hits for as long as it overlaps.
    Update();
    Update();
    EXPECT_EQ(197, robots.Get(rover2).GetHitPoints());
    EXPECT_EQ(Vector3(25.5, 5, 0), Shot(shot).GetPosition());
    EXPECT_NEAR(25.75, robots.Get(rover2).GetPosition().x, 1e-12);
    EXPECT_EQ(1, Count(EventKind::Hit));
}

TEST_F(ArenaUpdate, ExplodingRobotIsHitButNotMoved)
{
    Robot& right = robots.Get(rover2);
    right.SetSpeed(1.0);
    right.SetHitPoints(1);
    const int shot = Fire(Vector3(20, 5, 0), Vector3(0, 0, 0), rover1);
    Update(); // moves it onto the bullet, then the hit defeats it
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(EventKind::Hit, events[0].kind);
    EXPECT_EQ(EventKind::Defeat, events[1].kind);
    EXPECT_EQ(rover2, events[1].robot);
    EXPECT_EQ(shot, events[1].bullet);
    // Every hit at or below zero is a defeat again.
    Update();
    EXPECT_EQ(1, Count(EventKind::Defeat));
    EXPECT_EQ(-1, right.GetHitPoints());
    EXPECT_TRUE(right.IsExploding());
    // A bullet at rest gives no knock-back, so only the first step moved it.
    EXPECT_NEAR(24.0, right.GetPosition().x, 1e-12);
}

TEST_F(ArenaUpdate, BulletHitByARobotIsStillBouncedAndSentOn)
{
    AddWall(Vector3(60, 5, 0), Vector3(-1, 0, 0), Bounds(0, 10, -30, 30));
    AddPods(Vector3(56, 5, 0), Vector3(-55, 5, -25), Vector3(5, 0, 5));
    robots.Get(rover2).SetPosition(Vector3(55, 5, 0));
    const int shot = Fire(Vector3(57.5, 5, 0), Vector3(2.5, 0, 0), rover1);

    Update();
    // Robot first, then the wall (a bounce), then the pod (sent to its partner).
    EXPECT_EQ(199, robots.Get(rover2).GetHitPoints());
    EXPECT_TRUE(Shot(shot).IsExploding());
    EXPECT_EQ(1, Shot(shot).GetBounces());
    EXPECT_EQ(Vector3(-2.5, 0, 0), Shot(shot).GetVelocity());
    EXPECT_EQ(Vector3(-50, 5, -20), Shot(shot).GetPosition());
    // An exploding bullet's wall contact is not reported: nothing happened to it anyone could see.
    // The robot, standing against the wall and on the pod, is stopped by both after these.
    EXPECT_EQ(0, Count(EventKind::Bounce) + Count(EventKind::WallStop));
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(EventKind::Hit, events[0].kind);
    EXPECT_EQ(EventKind::Transport, events[1].kind);
    EXPECT_EQ(shot, events[1].bullet);
    EXPECT_EQ(0, events[1].pod);
    EXPECT_EQ(Vector3(56, 5, 0), events[1].where);
    EXPECT_EQ(Vector3(-50, 5, -20), events[1].to);
    EXPECT_EQ(2, Count(EventKind::RobotStopped));
}

struct WallShot
{
    const char* name;
    Vector3 start;
    Vector3 velocity;
    Vector3 bounced; // the velocity after the first contact
};

// Each shot reaches its wall in one update; a bounced one is still flying an update later,
// clear of the wall again.
TEST_F(ArenaUpdate, FirstContactSendsABulletBackTheWayItCame)
{
    AddWall(Vector3(0, 5, -30), Vector3(0, 0, 1), Bounds(-60, 60, -10, 0));
    AddWall(Vector3(-60, 5, 0), Vector3(1, 0, 0), Bounds(-10, 0, -30, 30));
    const WallShot shots[] = {
        {"wall 1, an edge inside", Vector3(-20, 5, -28.6), Vector3(0, 0, -2.5), Vector3(0, 0, 2.5)},
        // Wholly inside after the step: its depth would call it a side facing along x.
        {"wall 1, wholly inside", Vector3(-20, 5, -29), Vector3(0, 0, -2.5), Vector3(0, 0, 2.5)},
        {"wall 1, at an angle", Vector3(-20, 5, -29), Vector3(1.4, 0, -2.07),
         Vector3(1.4, 0, 2.07)},
        {"wall 3, wholly inside", Vector3(-59, 5, 4), Vector3(-2.5, 0, 0), Vector3(2.5, 0, 0)},
        // Outside on both axes before the step: from beyond the far wall's end.
        {"wall 1, its corner", Vector3(61.2, 5, -28.8), Vector3(-1, 0, -1.5), Vector3(1, 0, 1.5)},
    };
    for (const WallShot& shot : shots)
    {
        SCOPED_TRACE(shot.name);
        const int id = Fire(shot.start, shot.velocity, rover1);
        Update();
        EXPECT_EQ(1, Shot(id).GetBounces());
        EXPECT_EQ(shot.bounced, Shot(id).GetVelocity());
        EXPECT_EQ(shot.start + shot.velocity, Shot(id).GetPosition());
        ASSERT_EQ(1u, events.size());
        EXPECT_EQ(EventKind::Bounce, events[0].kind);
        EXPECT_EQ(id, events[0].bullet);
        EXPECT_EQ(rover1, events[0].robot);
        Update();
        EXPECT_FALSE(Shot(id).IsExploding());
        EXPECT_EQ(1, Shot(id).GetBounces());
        EXPECT_EQ(shot.start + shot.velocity + shot.bounced, Shot(id).GetPosition());
        EXPECT_TRUE(events.empty());
        Shot(id).SetLive(false);
    }
}

// A step longer than the divider is thick can carry a bullet from clear of it on one side to
// clear of it on the other; that is a contact all the same, and it ends on the side it came from.
TEST_F(ArenaUpdate, DividerStopsABulletThatWouldStepOverIt)
{
    AddWall(Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), Bounds(0, 1, -30, 30));
    AddWall(Vector3(0.5, 5, 0), Vector3(1, 0, 0), Bounds(-1, 0, -30, 30));
    const WallShot shots[] = {
        {"from the left", Vector3(-1.2, 5, 3), Vector3(2.5, 0, 0), Vector3(-2.5, 0, 0)},
        {"from the right", Vector3(1.1, 5, -7), Vector3(-2.5, 0, 0), Vector3(2.5, 0, 0)},
        {"at an angle", Vector3(-1.1, 5, 3), Vector3(2.43, 0, 0.6), Vector3(-2.43, 0, 0.6)},
    };
    for (const WallShot& shot : shots)
    {
        SCOPED_TRACE(shot.name);
        const int id = Fire(shot.start, shot.velocity, rover1);
        Update();
        EXPECT_TRUE(Shot(id).IsExploding());
        EXPECT_EQ(2, Shot(id).GetBounces());
        EXPECT_EQ(shot.start, Shot(id).GetPosition());
        EXPECT_EQ(shot.bounced, Shot(id).GetVelocity());
        // A bounce off one of the divider's walls, then a stop at the other, where it came from.
        ASSERT_EQ(2u, events.size());
        EXPECT_EQ(EventKind::Bounce, events[0].kind);
        EXPECT_EQ(EventKind::WallStop, events[1].kind);
        EXPECT_EQ(shot.start, events[1].where);
        Shot(id).SetExploding(false);
        Shot(id).SetLive(false);
    }
}

TEST_F(ArenaUpdate, DividerStopsABulletOnFirstContact)
{
    AddWall(Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), Bounds(0, 1, -30, 30));
    AddWall(Vector3(0.5, 5, 0), Vector3(1, 0, 0), Bounds(-1, 0, -30, 30));
    const int shot = Fire(Vector3(-2, 5, 3), Vector3(2.5, 0, 0), rover1);

    Update();
    EXPECT_EQ(2, Shot(shot).GetBounces());
    EXPECT_TRUE(Shot(shot).IsExploding());
    EXPECT_EQ(Vector3(-2, 5, 3), Shot(shot).GetPosition());
    EXPECT_EQ(Vector3(-2.5, 0, 0), Shot(shot).GetVelocity());
}

TEST_F(ArenaUpdate, SpentBulletsAreReleasedInOrder)
{
    const int flying = Fire(Vector3(-10, 5, 10), Vector3(0, 0, 1), rover1);
    Shot(Fire(Vector3(-10, 5, 12), Vector3(0, 0, 1), rover1)).SetLive(false);
    const int exploding = Fire(Vector3(-10, 5, 14), Vector3(0, 0, 1), rover1);
    Shot(exploding).SetExploding(true);
    Shot(Fire(Vector3(-10, 5, 16), Vector3(0, 0, 1), rover1)).SetLive(false);
    const int last = Fire(Vector3(-10, 5, 18), Vector3(0, 0, 1), rover2);
    ASSERT_EQ(5, bullets.Count());

    Update();
    EXPECT_EQ((std::vector<int>{flying, exploding, last}), BulletIds());
    EXPECT_EQ(Vector3(-10, 5, 11), Shot(flying).GetPosition());
    EXPECT_EQ(Vector3(-10, 5, 14), Shot(exploding).GetPosition());

    const int later = Fire(Vector3(-10, 5, 20), Vector3(0, 0, 1), rover1);
    Shot(flying).SetLive(false);
    Update();
    EXPECT_EQ((std::vector<int>{exploding, last, later}), BulletIds());
}

// Out of one pod, into the other: a lane clear of the robots where a bullet would circle for ever.
TEST_F(ArenaUpdate, BulletCirclingThePodsExplodesAtAPodOnceItsTripsAreUsed)
{
    AddPods(Vector3(20, 5, 15), Vector3(-20, 5, 15), Vector3(5, 0, 0));
    const int shot = Fire(Vector3(-15, 5, 15), Vector3(2.5, 0, 0), rover1);
    const int trips = Shot(shot).GetMaxTransports();
    ASSERT_GT(trips, 2);
    int sent = 0;
    int stops = 0;
    MatchEvent stop = {};
    for (int update = 0; update < 1000 && stops == 0; update++)
    {
        Update();
        sent += Count(EventKind::Transport);
        for (const MatchEvent& event : events)
        {
            if (event.kind == EventKind::WallStop)
            {
                stop = event;
                stops++;
            }
        }
    }
    EXPECT_EQ(trips, sent);
    ASSERT_EQ(1, stops);
    EXPECT_EQ(shot, stop.bullet);
    EXPECT_EQ(-1, stop.wall);
    EXPECT_EQ(0, stop.pod);
    // Where its last step began, short of the pod, as a wall leaves a bullet it stops.
    EXPECT_TRUE(Shot(shot).IsExploding());
    const Vector3 stopped = Shot(shot).GetPosition();
    EXPECT_LT(stopped.x, 16.0);
    Update();
    EXPECT_EQ(0, Count(EventKind::Transport) + Count(EventKind::WallStop));
    EXPECT_EQ(stopped, Shot(shot).GetPosition());
}

// Only trips without a wall between them count: a bounce gives the bullet all of them again.
TEST_F(ArenaUpdate, BounceStartsThePodTripsAgain)
{
    AddWall(Vector3(-40, 5, 15), Vector3(1, 0, 0), Bounds(0, 10, -30, 30));
    AddPods(Vector3(20, 5, 15), Vector3(-20, 5, 15), Vector3(5, 0, 0));
    const int shot = Fire(Vector3(-25, 5, 15), Vector3(-2.5, 0, 0), rover1);
    for (int trip = 0; trip < Shot(shot).GetMaxTransports(); trip++)
    {
        Shot(shot).AddTransport();
    }
    int sent = 0;
    for (int update = 0; update < 40 && sent == 0; update++)
    {
        Update();
        sent += Count(EventKind::Transport);
        EXPECT_EQ(0, Count(EventKind::WallStop));
    }
    EXPECT_EQ(1, Shot(shot).GetBounces());
    EXPECT_EQ(1, sent);
    EXPECT_EQ(1, Shot(shot).GetTransports());
}

} // namespace
