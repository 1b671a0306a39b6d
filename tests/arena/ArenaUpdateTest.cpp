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

// An arena with the game's two robots, standing still at their starting points, and nothing else;
// each test adds the walls, pods and bullets it needs. Nothing is drawn.
class ArenaUpdate : public testing::Test
{
protected:
    ArenaUpdate()
        : arena(Vector3(0, -5, 0), Vector3(0, 1, 0), 0.0, Bounds(-50, 50, -25, 25), nullptr, 1.0),
          rover1(MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0))),
          rover2(MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0), "Rover 2"))
    {
        arena.AddRobot(rover1.get());
        arena.AddRobot(rover2.get());
    }

    Bullet* Fire(const Vector3& position, const Vector3& velocity, Robot* owner)
    {
        Bullet* bullet = MakeBullet(position, velocity, owner);
        arena.AddBullet(bullet);
        return bullet;
    }

    Wall* AddWall(const Vector3& position, const Vector3& facing, const Bounds& footprint)
    {
        walls.emplace_back(new Wall(position, facing, 0.0, footprint, nullptr, 1.0));
        arena.AddWall(walls.back().get());
        return walls.back().get();
    }

    std::vector<Projectile*> Bullets() const
    {
        return std::vector<Projectile*>(arena.GetBullets().begin(), arena.GetBullets().end());
    }

    Arena arena;
    std::unique_ptr<Robot> rover1;
    std::unique_ptr<Robot> rover2;
    std::vector<std::unique_ptr<Wall>> walls;
};

TEST_F(ArenaUpdate, RobotsMoveAndAreStoppedByWallsAndPods)
{
    AddWall(Vector3(-60, 5, 0), Vector3(1, 0, 0), Bounds(-10, 0, -30, 30));
    StraightPod pod(Vector3(55, 5, 0), Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4), nullptr, 1.0,
                    Vector3(-5, 0, 5), nullptr);
    arena.AddPod(&pod);
    rover1->SetPosition(Vector3(-54, 5, 0));
    rover1->SetSpeed(-1.5); // backing into the wall
    // Off the pod's centre line; a robot is wider than a pod, so on it no edge of the robot's
    // lies inside the pod's z range.
    rover2->SetPosition(Vector3(40, 5, 0.5));
    rover2->SetSpeed(-2.0);

    arena.Update();
    EXPECT_NEAR(-54.0, rover1->GetPosition().x, 1e-12);
    EXPECT_EQ(0.0, rover1->GetSpeed());
    EXPECT_NEAR(42.0, rover2->GetPosition().x, 1e-12);
    EXPECT_EQ(-2.0, rover2->GetSpeed());

    // Its third step brings its front edge onto the pod's footprint, which begins at x = 51.
    arena.Update();
    arena.Update();
    EXPECT_NEAR(44.0, rover2->GetPosition().x, 1e-12);
    EXPECT_EQ(0.0, rover2->GetSpeed());
    EXPECT_EQ(Vector3(0, 0, 0), rover2->GetVelocity());
}

TEST_F(ArenaUpdate, OwnBulletsPassThroughOthersHitEveryUpdate)
{
    Fire(Vector3(-25, 5, 0), Vector3(0, 0, 0), rover1.get());
    Bullet* shot = Fire(Vector3(23, 5, 0), Vector3(2.5, 0, 0), rover1.get());
    Bullet* spent = Fire(Vector3(25, 5, 1), Vector3(0, 0, 0), rover1.get());
    spent->SetLive(false);
    spent->SetExploding(true); // kept in the list, but no longer live: it must not hit

    arena.Update();
    EXPECT_EQ(200, rover1->GetHitPoints());
    EXPECT_EQ(199, rover2->GetHitPoints());
    // The bullet moved before the contact test and stopped moving once it exploded.
    EXPECT_EQ(Vector3(25.5, 5, 0), shot->GetPosition());
    EXPECT_TRUE(shot->IsExploding());

    // An exploding bullet still hits for as long as it overlaps.
    arena.Update();
    arena.Update();
    EXPECT_EQ(197, rover2->GetHitPoints());
    EXPECT_EQ(Vector3(25.5, 5, 0), shot->GetPosition());
    EXPECT_NEAR(25.75, rover2->GetPosition().x, 1e-12);
}

TEST_F(ArenaUpdate, ExplodingRobotIsHitButNotMoved)
{
    rover2->SetSpeed(1.0);
    rover2->SetHitPoints(1);
    Fire(Vector3(20, 5, 0), Vector3(0, 0, 0), rover1.get());
    testing::internal::CaptureStdout();
    arena.Update(); // moves it onto the bullet, then the hit defeats it
    arena.Update();
    EXPECT_EQ("Rover 2 Defeated!\nRover 2 Defeated!\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(-1, rover2->GetHitPoints());
    EXPECT_TRUE(rover2->IsExploding());
    // A bullet at rest gives no knock-back, so only the first step moved it.
    EXPECT_NEAR(24.0, rover2->GetPosition().x, 1e-12);
}

TEST_F(ArenaUpdate, BulletHitByARobotIsStillBouncedAndSentOn)
{
    AddWall(Vector3(60, 5, 0), Vector3(-1, 0, 0), Bounds(0, 10, -30, 30));
    StraightPod exit(Vector3(-55, 5, -25), Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4), nullptr,
                     1.0, Vector3(5, 0, 5), nullptr);
    StraightPod entry(Vector3(56, 5, 0), Vector3(1, 0, 0), 0.0, Bounds(-4, 4, -4, 4), nullptr, 1.0,
                      Vector3(-5, 0, 0), &exit);
    arena.AddPod(&entry);
    arena.AddPod(&exit);
    rover2->SetPosition(Vector3(55, 5, 0));
    Bullet* shot = Fire(Vector3(57.5, 5, 0), Vector3(2.5, 0, 0), rover1.get());

    arena.Update();
    // Robot first, then the wall (a bounce), then the pod (sent to its partner).
    EXPECT_EQ(199, rover2->GetHitPoints());
    EXPECT_TRUE(shot->IsExploding());
    EXPECT_EQ(1, shot->GetBounces());
    EXPECT_EQ(Vector3(-2.5, 0, 0), shot->GetVelocity());
    EXPECT_EQ(Vector3(-50, 5, -20), shot->GetPosition());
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
        Bullet* bullet = Fire(shot.start, shot.velocity, rover1.get());
        arena.Update();
        EXPECT_EQ(1, bullet->GetBounces());
        EXPECT_EQ(shot.bounced, bullet->GetVelocity());
        EXPECT_EQ(shot.start + shot.velocity, bullet->GetPosition());
        arena.Update();
        EXPECT_FALSE(bullet->IsExploding());
        EXPECT_EQ(1, bullet->GetBounces());
        EXPECT_EQ(shot.start + shot.velocity + shot.bounced, bullet->GetPosition());
        bullet->SetLive(false);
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
        Bullet* bullet = Fire(shot.start, shot.velocity, rover1.get());
        arena.Update();
        EXPECT_TRUE(bullet->IsExploding());
        EXPECT_EQ(2, bullet->GetBounces());
        EXPECT_EQ(shot.start, bullet->GetPosition());
        EXPECT_EQ(shot.bounced, bullet->GetVelocity());
        bullet->SetExploding(false);
        bullet->SetLive(false);
    }
}

TEST_F(ArenaUpdate, DividerStopsABulletOnFirstContact)
{
    AddWall(Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), Bounds(0, 1, -30, 30));
    AddWall(Vector3(0.5, 5, 0), Vector3(1, 0, 0), Bounds(-1, 0, -30, 30));
    Bullet* shot = Fire(Vector3(-2, 5, 3), Vector3(2.5, 0, 0), rover1.get());

    arena.Update();
    EXPECT_EQ(2, shot->GetBounces());
    EXPECT_TRUE(shot->IsExploding());
    EXPECT_EQ(Vector3(-2, 5, 3), shot->GetPosition());
    EXPECT_EQ(Vector3(-2.5, 0, 0), shot->GetVelocity());
}

TEST_F(ArenaUpdate, SpentBulletsAreReleasedInOrder)
{
    Bullet* flying = Fire(Vector3(-10, 5, 10), Vector3(0, 0, 1), rover1.get());
    Fire(Vector3(-10, 5, 12), Vector3(0, 0, 1), rover1.get())->SetLive(false);
    Bullet* exploding = Fire(Vector3(-10, 5, 14), Vector3(0, 0, 1), rover1.get());
    exploding->SetExploding(true);
    Fire(Vector3(-10, 5, 16), Vector3(0, 0, 1), rover1.get())->SetLive(false);
    Bullet* last = Fire(Vector3(-10, 5, 18), Vector3(0, 0, 1), rover2.get());
    ASSERT_EQ(5, arena.GetBullets().Count());

    arena.Update();
    EXPECT_EQ((std::vector<Projectile*>{flying, exploding, last}), Bullets());
    EXPECT_EQ(Vector3(-10, 5, 11), flying->GetPosition());
    EXPECT_EQ(Vector3(-10, 5, 14), exploding->GetPosition());

    Bullet* later = Fire(Vector3(-10, 5, 20), Vector3(0, 0, 1), rover1.get());
    flying->SetLive(false);
    arena.Update();
    EXPECT_EQ((std::vector<Projectile*>{exploding, last, later}), Bullets());
}

} // namespace
