#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

namespace
{

struct ExplosionCase
{
    const char* name;
    bool robot;
    // The tick whose advance ends it, and the timer step that tick's two steps each add.
    int endingTick;
    double step;
};

// The timer once moved in each of a tick's two draws, and later steps depend on the tick in which
// its sum first passes 1: it still moves twice a tick, summing the same steps in the same order,
// so a bullet's explosion ends in its sixth tick and a robot's in its fiftieth.
TEST(Explosion, EndsInTheTickItsSummedStepsFirstPassTheEnd)
{
    const ExplosionCase cases[] = {
        {"bullet", false, 6, 0.1},
        {"robot", true, 50, 0.01},
    };
    for (const ExplosionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Robot robot = MakeRobot(Vector3(0, 5, 0), Vector3(1, 0, 0));
        Bullet bullet = MakeBullet(Vector3(0, 5, 0), Vector3(1, 0, 0));
        robot.SetExploding(true);
        bullet.SetExploding(true);
        double summed = 0.0;
        for (int tick = 1; tick < c.endingTick; tick++)
        {
            ASSERT_FALSE(c.robot ? robot.AdvanceExplosion() : bullet.AdvanceExplosion())
                << "tick " << tick;
            summed += c.step;
            summed += c.step;
            EXPECT_EQ(summed, c.robot ? robot.GetExplosionTime() : bullet.GetExplosionTime());
            ASSERT_TRUE(c.robot ? robot.IsExploding() : bullet.IsExploding());
        }
        EXPECT_TRUE(c.robot ? robot.AdvanceExplosion() : bullet.AdvanceExplosion());
        if (c.robot)
        {
            EXPECT_FALSE(robot.IsExploding());
            EXPECT_FALSE(robot.IsAlive());
        }
        else
        {
            EXPECT_FALSE(bullet.IsExploding());
            EXPECT_FALSE(bullet.IsLive());
            // The first step of the sixth tick ends it: eleven steps, not twelve.
            EXPECT_NEAR(1.1, bullet.GetExplosionTime(), 1e-9);
        }
    }
}

} // namespace
