/*
 * Checks the built level against literal numbers: the arena, the two rovers and their guns, the
 * pods and the walls. Fixed parts are read from the level's field, moving ones from its start
 * state. Guns and pods are also put to work: guns fire bullets whose place, velocity and size are
 * checked, and a bullet is set on each pod to see where it comes out. Coordinates are compared
 * exactly, except after a turn, where sines and cosines round.
 */
#include "match/LevelLayout.h"
#include "arena/Arena.h"
#include "geometry/AxisAngle.h"
#include "match/Level.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/Wall.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

// The game's one level, built without a model or a display.
class LevelLayout : public testing::Test
{
protected:
    // Built anew for each test, since GoogleTest makes a new fixture object every time, so a
    // change made by one test cannot reach another.
    const std::unique_ptr<Level> level = BuildLevel();
};

TEST_F(LevelLayout, ArenaHoldsThePodsAndWallsAndTheMatchStartsWithTwoRobots)
{
    const Arena& arena = level->Field;
    EXPECT_EQ(Vector3(0, -5, 0), arena.GetPosition());
    EXPECT_EQ(Vector3(0, 1, 0), arena.GetFacing());
    // Smaller than the space between the outer walls, whose inner faces lie at 60 and 30 from the
    // centre.
    EXPECT_EQ(Bounds(-50, 50, -25, 25), arena.GetFootprint());
    EXPECT_EQ(8, arena.GetPods().Count());
    EXPECT_EQ(6, arena.GetWalls().Count());
    EXPECT_EQ(2, level->Start.Robots.Count());
    EXPECT_EQ(2u, level->Guns.size());
    EXPECT_EQ(0, level->Start.Bullets.Count());
    EXPECT_EQ(0, level->Start.Tick);
    EXPECT_EQ(0, level->Start.NextBulletId);
}

TEST_F(LevelLayout, RobotsStartInTheirHalvesFacingEachOther)
{
    struct Expected
    {
        const char* name;
        Vector3 position;
        Vector3 facing;
        // Five units ahead of the position along the facing: -25 + 5 = -20 for the first rover, 25
        // - 5 = 20 for the second.
        Vector3 gunPoint;
    };
    const Expected robots[] = {
        {"Rover 1", Vector3(-25, 5, 0), Vector3(1, 0, 0), Vector3(-20, 5, 0)},
        {"Rover 2", Vector3(25, 5, 0), Vector3(-1, 0, 0), Vector3(20, 5, 0)},
    };
    for (int i = 0; i < 2; i++)
    {
        const Expected& e = robots[i];
        const Robot& robot = level->Start.Robots.Get(i);
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(e.name, robot.GetName());
        EXPECT_EQ(e.position, robot.GetPosition());
        EXPECT_EQ(e.facing, robot.GetFacing());
        EXPECT_EQ(e.gunPoint, robot.GetGunPoint());
        EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
        EXPECT_EQ(0.0, robot.GetSpeed());
        EXPECT_EQ(200, robot.GetHitPoints());
        EXPECT_EQ(Bounds(-5, 5, -5, 5), robot.GetFootprint());
        EXPECT_TRUE(robot.IsAlive());
    }
}

TEST_F(LevelLayout, GunsFireFromTheGunPointAlongTheFacing)
{
    // A copy, since it is turned and moved below while the level's own robot stays at its start.
    Robot first = level->Start.Robots.Get(0);
    const Robot& second = level->Start.Robots.Get(1);
    EXPECT_EQ(0, level->Guns[0].GetOwner());
    EXPECT_EQ(1, level->Guns[1].GetOwner());
    const Bullet shot = level->Guns[0].Fire(first, 2.5, 0.0, 1.0, 7);
    EXPECT_EQ(Vector3(-20, 5, 0), shot.GetPosition());
    EXPECT_EQ(Vector3(2.5, 0, 0), shot.GetVelocity());
    EXPECT_EQ(Vector3(0, 1, 0), shot.GetFacing());
    EXPECT_EQ(Bounds(-0.5, 0.5, -0.5, 0.5), shot.GetFootprint());
    EXPECT_EQ(0, shot.GetOwner());
    EXPECT_EQ(7, shot.GetId());
    EXPECT_TRUE(shot.IsLive());
    EXPECT_EQ(1, shot.GetDamage());
    EXPECT_EQ(1, shot.GetMaxBounces());

    const Bullet answer = level->Guns[1].Fire(second, 2.5, 0.0, 1.0, 8);
    EXPECT_EQ(Vector3(20, 5, 0), answer.GetPosition());
    EXPECT_EQ(Vector3(-2.5, 0, 0), answer.GetVelocity());
    EXPECT_EQ(1, answer.GetOwner());

    // After a turn, and whatever the robot's own speed, a bullet flies at 2.5 along the facing.
    first.TurnLeft(7.0);
    // If this speed were added to the bullet's, the bullet would fly at 5.5 and not 2.5.
    first.SetSpeed(3.0);
    first.Move();
    const Bullet turned = level->Guns[0].Fire(first, 2.5, 0.0, 1.0, 9);
    // TurnLeft(7.0) is expected to swing the facing by 14 degrees, from +x towards -z, which gives
    // a velocity of about (2.43, 0, -0.60).
    const double c = std::cos(14.0 * DEG_TO_RAD);
    const double s = std::sin(14.0 * DEG_TO_RAD);
    ExpectNear(Vector3(2.5 * c, 0, -2.5 * s), turned.GetVelocity());
    ExpectNear(first.GetGunPoint(), turned.GetPosition());

    // A bigger model scale gives a bigger footprint.
    const Bullet large = level->Guns[0].Fire(first, 2.5, 0.0, 2.0, 10);
    EXPECT_EQ(Bounds(-1, 1, -1, 1), large.GetFootprint());
}

TEST_F(LevelLayout, PodsSendBulletsAcrossTheField)
{
    struct Expected
    {
        Vector3 position;
        bool flipsZ;
        // It lies 5 from the partner's position in both x and z: for the first pod, (55, 5, -25) +
        // (-5, 0, 5) = (50, 5, -20).
        Vector3 exitPoint; // where a bullet touching this pod comes out
    };
    const Expected pods[] = {
        {Vector3(-55, 5, 25), false, Vector3(50, 5, -20)},
        {Vector3(55, 5, -25), false, Vector3(-50, 5, 20)},
        {Vector3(-55, 5, -25), false, Vector3(50, 5, 20)},
        {Vector3(55, 5, 25), false, Vector3(-50, 5, -20)},
        {Vector3(-5.5, 5, -25), true, Vector3(10.5, 5, -20)},
        {Vector3(5.5, 5, -25), true, Vector3(-10.5, 5, -20)},
        {Vector3(-5.5, 5, 25), true, Vector3(10.5, 5, 20)},
        {Vector3(5.5, 5, 25), true, Vector3(-10.5, 5, 20)},
    };
    const PodList& list = level->Field.GetPods();
    ASSERT_EQ(8, list.Count());
    for (int i = 0; i < 8; i++)
    {
        SCOPED_TRACE("pod " + std::to_string(i + 1));
        const TransportPod& pod = list.Get(i);
        EXPECT_EQ(pods[i].position, pod.GetPosition());
        EXPECT_EQ(Bounds(-4, 4, -4, 4), pod.GetFootprint());
        // Partners are neighbours in the list: i ^ 1 pairs 4 with 5 and 5 with 4. Addresses are
        // compared, so the partner must be the very pod the list holds.
        EXPECT_EQ(&list.Get(i ^ 1), pod.GetPartner());
        EXPECT_EQ(pods[i].flipsZ, i >= firstFlipPodIndex);

        Bullet bullet = MakeBullet(pod.GetPosition(), Vector3(1, 0, -2), 0);
        pod.CollideWithBullet(bullet, SideFlags());
        EXPECT_EQ(pods[i].exitPoint, bullet.GetPosition());
        // The first four pods have their partners on the opposite z edge, so a bullet flying out
        // over one edge flies in over the other unchanged. The last four have theirs on the same
        // edge, so z must turn round: in at z = -25 with -2, out at -20 with +2.
        EXPECT_EQ(Vector3(1, 0, pods[i].flipsZ ? 2 : -2), bullet.GetVelocity());
    }
}

TEST_F(LevelLayout, WallsEncloseTheFieldAndDivideIt)
{
    struct Expected
    {
        int index;
        Vector3 position;
        Vector3 facing;
        double minX, maxX, minZ, maxZ; // in the world
    };
    // The two divider walls fill the same strip, x from -0.5 to 0.5, and differ in position and
    // facing: each faces its own half.
    const Expected walls[] = {
        {farWallIndex, Vector3(0, 5, -30), Vector3(0, 0, 1), -60, 60, -40, -30},
        {nearWallIndex, Vector3(0, 5, 30), Vector3(0, 0, -1), -60, 60, 30, 40},
        {leftWallIndex, Vector3(-60, 5, 0), Vector3(1, 0, 0), -70, -60, -30, 30},
        {rightWallIndex, Vector3(60, 5, 0), Vector3(-1, 0, 0), 60, 70, -30, 30},
        {dividerLeftWallIndex, Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), -0.5, 0.5, -30, 30},
        {dividerRightWallIndex, Vector3(0.5, 5, 0), Vector3(1, 0, 0), -0.5, 0.5, -30, 30},
    };
    const WallList& list = level->Field.GetWalls();
    ASSERT_EQ(6, list.Count());
    // By the indices that events name them by.
    for (const Expected& e : walls)
    {
        SCOPED_TRACE("wall " + std::to_string(e.index));
        const Wall& wall = list.Get(e.index);
        const Bounds footprint = wall.GetFootprint();
        EXPECT_EQ(e.position, wall.GetPosition());
        EXPECT_EQ(e.facing, wall.GetFacing());
        // Footprints are relative to the wall's position: the left divider's runs from 0 to 1 in
        // x, which at -0.5 becomes -0.5 to 0.5 in the world.
        EXPECT_EQ(e.minX, footprint.minX + wall.GetPosition().x);
        EXPECT_EQ(e.maxX, footprint.maxX + wall.GetPosition().x);
        EXPECT_EQ(e.minZ, footprint.minZ + wall.GetPosition().z);
        EXPECT_EQ(e.maxZ, footprint.maxZ + wall.GetPosition().z);
    }
}

} // namespace
