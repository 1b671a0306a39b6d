/*
 * Checks how a robot's facing, speed, velocity, position and gun point stay in step as it turns,
 * moves, is put back and is hit. The rule behind most of the tests is that the gun point lies five
 * units ahead of the body along the facing, whichever call moved it. Free tests drive a single
 * robot, while the RobotHits fixture adds a bullet and sends hits through one helper. Positions
 * are compared exactly where the arithmetic is exact in binary, and with a tolerance where sines,
 * cosines or repeated sums come in.
 */
#include "objects/Robot.h"
#include "geometry/AxisAngle.h"
#include "objects/Bullet.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

// The facing given has length 2 and comes back as a unit vector, and the gun point is -25 + 5 =
// -20. The previous position is the default vector and not the starting place, since no move has
// been made.
TEST(Robot, StartsStillWithItsGunPointAtTheFront)
{
    Robot robot = MakeRobot(Vector3(-25, 5, 0), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3(1, 0, 0), robot.GetFacing());
    EXPECT_EQ(Vector3(-20, 5, 0), robot.GetGunPoint());
    EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
    EXPECT_EQ(Vector3(), robot.GetPreviousPosition());
    EXPECT_EQ(0.0, robot.GetSpeed());
    EXPECT_EQ(200, robot.GetHitPoints());
    EXPECT_TRUE(robot.IsAlive());
    EXPECT_FALSE(robot.IsExploding());
    EXPECT_STREQ("Rover 1", robot.GetName());
}

// NameSize includes the terminating zero, so 40 letters are cut to NameSize - 1.
TEST(Robot, LongNameIsCut)
{
    const std::string longName(40, 'n');
    const Robot robot(Vector3(0, 0, 0), Vector3(1, 0, 0), 0.0, Bounds(), 1.0, Vector3(0, 0, 0), 1,
                      longName.c_str());
    EXPECT_EQ(std::string(Robot::NameSize - 1, 'n'), robot.GetName());
}

struct TurnCase
{
    const char* name;
    bool left;
    Vector3 facing;
    Vector3 expected;
};

// Asking for 7 degrees turns the robot by 14. From +x a left turn leads towards -z, to about
// (0.970, 0, -0.242), and a right turn towards +z. The gun point swings around the body, which
// stays at (3, 5, -2).
TEST(Robot, EachTurnIsTwiceTheAngleAndVelocityAndGunPointFollow)
{
    const double c = std::cos(14.0 * DEG_TO_RAD);
    const double s = std::sin(14.0 * DEG_TO_RAD);
    const TurnCase cases[] = {
        {"left from +x", true, Vector3(1, 0, 0), Vector3(c, 0, -s)},
        {"right from +x", false, Vector3(1, 0, 0), Vector3(c, 0, s)},
        {"left from -x", true, Vector3(-1, 0, 0), Vector3(-c, 0, s)},
        {"right from +z", false, Vector3(0, 0, 1), Vector3(-s, 0, c)},
    };
    for (const TurnCase& t : cases)
    {
        SCOPED_TRACE(t.name);
        Robot robot = MakeRobot(Vector3(3, 5, -2), t.facing);
        // Set before the turn, so the turn itself has to re-aim the velocity along the new facing.
        robot.SetSpeed(1.5);
        if (t.left)
        {
            robot.TurnLeft(7.0);
        }
        else
        {
            robot.TurnRight(7.0);
        }
        ExpectNear(t.expected, robot.GetFacing());
        ExpectNear(t.expected * 1.5, robot.GetVelocity());
        ExpectNear(Vector3(3, 5, -2) + t.expected * 5.0, robot.GetGunPoint());
        EXPECT_EQ(1.5, robot.GetSpeed());
    }
}

// A turn rebuilds velocity from facing and speed, and with speed 0 that must still come out as
// zero.
TEST(Robot, TurnAtRestKeepsItStill)
{
    Robot robot = MakeRobot(Vector3(0, 5, 0), Vector3(1, 0, 0));
    robot.TurnLeft(7.0);
    EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
}

// Two steps of -0.5 take the body from -25 to -26 and the gun point from -20 to -21. The previous
// position holds only the start of the last step, -25.5.
TEST(Robot, ReverseSpeedMovesBodyAndGunPointTogether)
{
    Robot robot = MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0));
    robot.SetSpeed(-0.5);
    EXPECT_EQ(Vector3(-0.5, 0, 0), robot.GetVelocity());
    robot.Move();
    robot.Move();
    EXPECT_EQ(Vector3(-26, 5, 0), robot.GetPosition());
    EXPECT_EQ(Vector3(-21, 5, 0), robot.GetGunPoint());
    EXPECT_EQ(Vector3(-25.5, 5, 0), robot.GetPreviousPosition());
}

TEST(Robot, RestoreTakesTheGunPointBackWithTheBody)
{
    Robot robot = MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0));
    robot.SetSpeed(1.0);
    robot.Move();
    robot.RestorePosition();
    EXPECT_EQ(Vector3(-25, 5, 0), robot.GetPosition());
    EXPECT_EQ(Vector3(-20, 5, 0), robot.GetGunPoint());
    // A second undo in the same update (a wall and a pod both met) moves nothing further.
    robot.RestorePosition();
    EXPECT_EQ(Vector3(-20, 5, 0), robot.GetGunPoint());
}

// Speed and velocity are kept apart: Stop clears the velocity but leaves the speed at 2. Even a
// turn by 0 degrees then rebuilds the velocity from that speed, so the robot moves again.
TEST(Robot, SetVelocityLeavesSpeedUntilTheNextTurn)
{
    Robot robot = MakeRobot(Vector3(0, 5, 0), Vector3(1, 0, 0));
    robot.SetSpeed(2.0);
    robot.Stop();
    EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
    EXPECT_EQ(2.0, robot.GetSpeed());
    robot.TurnLeft(0.0);
    ExpectNear(Vector3(2, 0, 0), robot.GetVelocity());
}

// A bullet of Rover 1's at 2.5 along +x against Rover 2 at its start.
class RobotHits : public testing::Test
{
protected:
    // The same bullet is used for each hit, though it is already exploding after the first. Later
    // hits still count in full.
    void Hit(int n)
    {
        for (int i = 0; i < n; i++)
        {
            target.HitByBullet(bullet, SideFlags());
        }
    }

    // Faces the oncoming bullet, so its gun point starts at x = 20 and a knock-back pushes it
    // backwards, towards +x.
    Robot target = MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0), "Rover 2");
    Bullet bullet = MakeBullet(Vector3(21, 5, 0), Vector3(2.5, 0, 0), 0);
};

// The step takes the body from 25 to 24, and the hit pushes it a tenth of the bullet's 2.5 to
// 24.25. The previous position stays at 25, as a knock-back does not count as a step. The bullet
// remains live while it explodes.
TEST_F(RobotHits, HitCostsDamageKnocksBackAndExplodesTheBullet)
{
    target.SetSpeed(1.0);
    target.Move();
    Hit(1);
    EXPECT_EQ(199, target.GetHitPoints());
    ExpectNear(Vector3(24.25, 5, 0), target.GetPosition());
    EXPECT_EQ(Vector3(25, 5, 0), target.GetPreviousPosition());
    // The gun point is pushed with the body, by the same displacement.
    ExpectNear(Vector3(19.25, 5, 0), target.GetGunPoint());
    EXPECT_TRUE(bullet.IsExploding());
    EXPECT_TRUE(bullet.IsLive());
    EXPECT_FALSE(target.IsExploding());
}

// A knock-back adds the push to the gun point, as a step adds the velocity; recomputing it from
// the facing would hide the fault. Undoing the step then takes both back together.
TEST_F(RobotHits, GunPointStaysAtTheFrontThroughManyHitsAndAnUndoneStep)
{
    target.SetSpeed(1.0);
    // Each tick moves the body by -1 + 3 * 0.25 = -0.25, so it goes from 25 to 15. The 120 hits
    // leave 80 of 200 hit points, so the robot does not explode on the way.
    for (int tick = 0; tick < 40; tick++)
    {
        target.Move();
        Hit(3);
    }
    const Vector3 front = target.GetPosition() + target.GetFacing() * 5.0;
    ExpectNear(front, target.GetGunPoint(), 1e-9);
    target.RestorePosition();
    ExpectNear(target.GetPosition() + target.GetFacing() * 5.0, target.GetGunPoint(), 1e-9);
}

struct DefeatCase
{
    int hitPoints;
    int hits;
    int hitPointsAfter;
};

TEST_F(RobotHits, ExplodesOnEveryHitAtOrBelowZero)
{
    // Hit points are not held at zero: three hits on 1 give 0, -1 and then -2. The last case
    // starts at 0 and still takes damage.
    const DefeatCase cases[] = {{2, 1, 1}, {1, 1, 0}, {1, 3, -2}, {0, 1, -1}};
    for (const DefeatCase& c : cases)
    {
        SCOPED_TRACE(c.hitPoints);
        // A new robot for each case, as position, hit points and the explosion would otherwise
        // carry over.
        target = MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0));
        target.SetHitPoints(c.hitPoints);
        Hit(c.hits);
        EXPECT_EQ(c.hitPointsAfter, target.GetHitPoints());
        EXPECT_EQ(c.hitPointsAfter <= 0, target.IsExploding());
        // The defeating hit still knocks it back; it stays in the game until the explosion ends.
        ExpectNear(Vector3(25 + 0.25 * c.hits, 5, 0), target.GetPosition());
        EXPECT_TRUE(target.IsAlive());
    }
}

} // namespace
