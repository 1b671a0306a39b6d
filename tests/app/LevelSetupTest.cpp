#include "app/Scene.h"
#include "arena/Arena.h"
#include "arena/BulletList.h"
#include "arena/PodList.h"
#include "arena/RobotList.h"
#include "arena/WallList.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "geometry/AxisAngle.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"
#include "support/DataFolder.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The whole scene, built by the game's own setup from one-face models in a folder of its own.
class SceneSetup : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.WriteModels(gameModelFiles);
        InitScene();
    }

    DataFolder folder;
};

TEST_F(SceneSetup, ArenaHoldsTheRobotsPodsAndWallsInOrder)
{
    ASSERT_NE(nullptr, arena);
    EXPECT_EQ(Vector3(0, -5, 0), arena->GetPosition());
    EXPECT_EQ(Vector3(0, 1, 0), arena->GetFacing());
    EXPECT_EQ(Bounds(-50, 50, -25, 25), arena->GetFootprint());
    EXPECT_EQ((std::vector<Robot*>{robot1, robot2}),
              std::vector<Robot*>(arena->GetRobots().begin(), arena->GetRobots().end()));
    EXPECT_EQ(8, arena->GetPods().Count());
    EXPECT_EQ(6, arena->GetWalls().Count());
    EXPECT_EQ(0, arena->GetBullets().Count());
}

TEST_F(SceneSetup, RobotsStartInTheirHalvesFacingEachOther)
{
    struct Expected
    {
        Robot* robot;
        const char* name;
        Vector3 position;
        Vector3 facing;
        Vector3 gunPoint;
    };
    const Expected robots[] = {
        {robot1, "Rover 1", Vector3(-25, 5, 0), Vector3(1, 0, 0), Vector3(-20, 5, 0)},
        {robot2, "Rover 2", Vector3(25, 5, 0), Vector3(-1, 0, 0), Vector3(20, 5, 0)},
    };
    for (const Expected& e : robots)
    {
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(e.name, e.robot->GetName());
        EXPECT_EQ(e.position, e.robot->GetPosition());
        EXPECT_EQ(e.facing, e.robot->GetFacing());
        EXPECT_EQ(e.gunPoint, e.robot->GetGunPoint());
        EXPECT_EQ(Vector3(0, 0, 0), e.robot->GetVelocity());
        EXPECT_EQ(0.0, e.robot->GetSpeed());
        EXPECT_EQ(200, e.robot->GetHitPoints());
        EXPECT_EQ(Bounds(-5, 5, -5, 5), e.robot->GetFootprint());
        EXPECT_TRUE(e.robot->IsAlive());
    }
    // Each robot has a model of its own, in its own colours.
    EXPECT_NE(robot1->GetModel(), robot2->GetModel());
    EXPECT_EQ(1.0f, robot2->GetModel()->GetMaterial()->Diffuse[0]);
    EXPECT_EQ(1.0f, robot1->GetModel()->GetMaterial()->Diffuse[2]);
}

TEST_F(SceneSetup, GunsFireFromTheGunPointAlongTheFacing)
{
    EXPECT_EQ(robot1, gun1->GetOwner());
    EXPECT_EQ(robot2, gun2->GetOwner());
    const std::unique_ptr<Bullet> first(gun1->Fire(2.5, 0.0, 1.0));
    EXPECT_EQ(Vector3(-20, 5, 0), first->GetPosition());
    EXPECT_EQ(Vector3(2.5, 0, 0), first->GetVelocity());
    EXPECT_EQ(Vector3(0, 1, 0), first->GetFacing());
    EXPECT_EQ(Bounds(-0.5, 0.5, -0.5, 0.5), first->GetFootprint());
    EXPECT_EQ(robot1, first->GetOwner());
    EXPECT_TRUE(first->IsLive());
    EXPECT_EQ(1, first->GetDamage());
    EXPECT_EQ(1, first->GetMaxBounces());

    const std::unique_ptr<Bullet> second(gun2->Fire(2.5, 0.0, 1.0));
    EXPECT_EQ(Vector3(20, 5, 0), second->GetPosition());
    EXPECT_EQ(Vector3(-2.5, 0, 0), second->GetVelocity());
    EXPECT_EQ(robot2, second->GetOwner());

    // After a turn, and whatever the robot's own speed, a bullet flies at 2.5 along the facing.
    robot1->TurnLeft(7.0);
    robot1->SetSpeed(3.0);
    robot1->Move();
    const std::unique_ptr<Bullet> turned(gun1->Fire(2.5, 0.0, 1.0));
    const double c = std::cos(14.0 * DEG_TO_RAD);
    const double s = std::sin(14.0 * DEG_TO_RAD);
    ExpectNear(Vector3(2.5 * c, 0, -2.5 * s), turned->GetVelocity());
    ExpectNear(robot1->GetGunPoint(), turned->GetPosition());

    // A bigger model scale gives a bigger footprint.
    const std::unique_ptr<Bullet> large(gun1->Fire(2.5, 0.0, 2.0));
    EXPECT_EQ(Bounds(-1, 1, -1, 1), large->GetFootprint());
}

TEST_F(SceneSetup, PodsSendBulletsAcrossTheField)
{
    struct Expected
    {
        Vector3 position;
        bool flipsZ;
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
    const std::vector<TransportPod*> list(arena->GetPods().begin(), arena->GetPods().end());
    ASSERT_EQ(8u, list.size());
    for (int i = 0; i < 8; i++)
    {
        SCOPED_TRACE("pod " + std::to_string(i + 1));
        TransportPod* pod = list[i];
        EXPECT_EQ(pods[i].position, pod->GetPosition());
        EXPECT_EQ(Bounds(-4, 4, -4, 4), pod->GetFootprint());
        EXPECT_EQ(list[i ^ 1], pod->GetPartner());
        EXPECT_EQ(list[i < 4 ? 0 : 4]->GetModel(), pod->GetModel());

        const std::unique_ptr<Bullet> bullet(
            MakeBullet(pod->GetPosition(), Vector3(1, 0, -2), robot1));
        pod->CollideWithBullet(bullet.get(), SideFlags());
        EXPECT_EQ(pods[i].exitPoint, bullet->GetPosition());
        EXPECT_EQ(Vector3(1, 0, pods[i].flipsZ ? 2 : -2), bullet->GetVelocity());
    }
    EXPECT_NE(list[0]->GetModel(), list[4]->GetModel());
}

TEST_F(SceneSetup, WallsEncloseTheFieldAndDivideIt)
{
    struct Expected
    {
        Vector3 position;
        Vector3 facing;
        double minX, maxX, minZ, maxZ; // in the world
    };
    const Expected walls[] = {
        {Vector3(0, 5, -30), Vector3(0, 0, 1), -60, 60, -40, -30},
        {Vector3(0, 5, 30), Vector3(0, 0, -1), -60, 60, 30, 40},
        {Vector3(-60, 5, 0), Vector3(1, 0, 0), -70, -60, -30, 30},
        {Vector3(60, 5, 0), Vector3(-1, 0, 0), 60, 70, -30, 30},
        {Vector3(-0.5, 5, 0), Vector3(-1, 0, 0), -0.5, 0.5, -30, 30},
        {Vector3(0.5, 5, 0), Vector3(1, 0, 0), -0.5, 0.5, -30, 30},
    };
    const std::vector<Wall*> list(arena->GetWalls().begin(), arena->GetWalls().end());
    ASSERT_EQ(6u, list.size());
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE("wall " + std::to_string(i + 1));
        const Wall* wall = list[i];
        const Bounds footprint = wall->GetFootprint();
        EXPECT_EQ(walls[i].position, wall->GetPosition());
        EXPECT_EQ(walls[i].facing, wall->GetFacing());
        EXPECT_EQ(walls[i].minX, footprint.minX + wall->GetPosition().x);
        EXPECT_EQ(walls[i].maxX, footprint.maxX + wall->GetPosition().x);
        EXPECT_EQ(walls[i].minZ, footprint.minZ + wall->GetPosition().z);
        EXPECT_EQ(walls[i].maxZ, footprint.maxZ + wall->GetPosition().z);
        EXPECT_EQ(list[i < 2 ? 0 : 2]->GetModel(), wall->GetModel());
    }
    EXPECT_NE(list[0]->GetModel(), list[2]->GetModel());
}

struct MissingModelCase
{
    const char* file;
    // Everything the setup writes on stderr before it ends the program.
    const char* errors;
};

// Each missing model ends the program while the scene is built, after exactly these lines: the
// reader's own, then the setup's, if it has one.
TEST(SceneSetupFailure, MissingModelEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MissingModelCase cases[] = {
        {"arena.dxf", "^data.arena\\.dxf : DXF Model could not be loaded\\.\n"
                      "InitArena could not find or open : data\\\\arena\\.dxf\n$"},
        {"rover.dxf", "^data.rover\\.dxf : DXF Model could not be loaded\\.\n"
                      "InitRobot could not find or load file : data\\\\rover\\.dxf\n$"},
        {"vulcanbullet.dxf", "^data.vulcanbullet\\.dxf : DXF Model could not be loaded\\.\n"
                             "Error in VulcanBullet::LoadModel - VulcanBulletObjList\n$"},
        // Read first for the robots, which do not check it.
        {"vulcanbulletexplosion.dxf",
         "^(data.vulcanbulletexplosion\\.dxf : DXF Model could not be loaded\\.\n){2}"
         "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList\n$"},
        {"podtransport.dxf", "^data.podtransport\\.dxf : DXF Model could not be loaded\\.\n$"},
        {"lrwall.dxf", "^data.lrwall\\.dxf : DXF Model could not be loaded\\.\n$"},
        {"tbwall.dxf", "^data.tbwall\\.dxf : DXF Model could not be loaded\\.\n$"},
    };
    for (const MissingModelCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        DataFolder folder;
        for (const std::string& model : gameModelFiles)
        {
            if (model != c.file)
            {
                folder.WriteModel(model);
            }
        }
        EXPECT_EXIT(InitScene(), testing::ExitedWithCode(255), c.errors);
    }
}

} // namespace
