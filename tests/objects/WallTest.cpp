#include "objects/Wall.h"
#include "geometry/Bounds.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

namespace
{

// The game's walls 1 and 3: the far end and the left side of the field.
Wall FarWall()
{
    return Wall(Vector3(0, 5, -30), Vector3(0, 0, 1), 0.0, Bounds(-60, 60, -10, 0), 1.0);
}

Wall LeftWall()
{
    return Wall(Vector3(-60, 5, 0), Vector3(1, 0, 0), 0.0, Bounds(-10, 0, -30, 30), 1.0);
}

// Moves the bullet one step and, as the arena does, hands the wall the contact it finds.
bool StepInto(Wall& wall, Bullet& bullet)
{
    bullet.Move();
    SideFlags flags;
    if (!TestOverlap(bullet.GetFootprint(), bullet.GetPosition(), wall.GetFootprint(),
                     wall.GetPosition(), flags))
    {
        return false;
    }
    wall.CollideWithBullet(bullet, flags);
    return true;
}

struct BounceCase
{
    const char* name;
    bool farWall;
    Vector3 start;
    Vector3 velocity;
    Vector3 bounced;
};

TEST(Wall, FirstContactReflectsTheSideItStruck)
{
    // Each bullet reaches one edge into the wall; the other edge on that axis is still outside.
    const BounceCase cases[] = {
        {"z side", true, Vector3(10, 5, -27.8), Vector3(1, 0, -2), Vector3(1, 0, 2)},
        {"x side", false, Vector3(-57.8, 5, 3), Vector3(-2, 0, 1), Vector3(2, 0, 1)},
        // One x edge and one z edge inside: the far wall's end at x = 60, met from the corner.
        {"corner", true, Vector3(61.2, 5, -28.8), Vector3(-1, 0, -1), Vector3(1, 0, 1)},
    };
    for (const BounceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wall wall = c.farWall ? FarWall() : LeftWall();
        Bullet bullet = MakeBullet(c.start, c.velocity);
        ASSERT_TRUE(StepInto(wall, bullet));
        EXPECT_EQ(c.bounced, bullet.GetVelocity());
        EXPECT_EQ(1, bullet.GetBounces());
        // It stays overlapping; the next move carries it out.
        EXPECT_EQ(c.start + c.velocity, bullet.GetPosition());
        EXPECT_FALSE(bullet.IsExploding());
        bullet.Move();
        EXPECT_EQ(c.start + c.velocity + c.bounced, bullet.GetPosition());
    }
}

TEST(Wall, SecondContactStepsBackAndExplodes)
{
    Wall far = FarWall();
    Wall left = LeftWall();
    Bullet bullet = MakeBullet(Vector3(-50, 5, -28.8), Vector3(-1, 0, -2));
    ASSERT_TRUE(StepInto(far, bullet));
    bullet.SetVelocity(Vector3(-4, 0, 0));
    bullet.SetPosition(Vector3(-57, 5, 0));
    ASSERT_TRUE(StepInto(left, bullet));
    EXPECT_EQ(Vector3(-57, 5, 0), bullet.GetPosition());
    EXPECT_EQ(Vector3(-4, 0, 0), bullet.GetVelocity());
    EXPECT_TRUE(bullet.IsExploding());
    EXPECT_TRUE(bullet.IsLive());
    EXPECT_EQ(2, bullet.GetBounces());
}

TEST(Wall, SpentBulletIsLeftAlone)
{
    Wall wall = FarWall();
    Bullet bullet = MakeBullet(Vector3(10, 5, -28.8), Vector3(1, 0, -2));
    bullet.SetLive(false);
    ASSERT_TRUE(StepInto(wall, bullet));
    EXPECT_EQ(Vector3(1, 0, -2), bullet.GetVelocity());
    EXPECT_EQ(0, bullet.GetBounces());
    EXPECT_FALSE(bullet.IsExploding());
}

TEST(Wall, RobotIsPutBackAndStoppedWhateverTheFlags)
{
    Wall wall = LeftWall();
    Robot robot = MakeRobot(Vector3(-54, 5, 0), Vector3(-1, 0, 0));
    robot.SetSpeed(2.0);
    robot.Move();
    SideFlags corner;
    corner.maxXInside = true;
    corner.maxZInside = true;
    wall.CollideWithRobot(robot, corner);
    EXPECT_EQ(Vector3(-54, 5, 0), robot.GetPosition());
    EXPECT_EQ(0.0, robot.GetSpeed());
    EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
}

} // namespace
