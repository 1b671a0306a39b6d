#include "app/LevelSetup.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "display/LevelModels.h"
#include "match/LevelLayout.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Every model the level is drawn with, read by the game's own setup from one-face models in a
// folder of their own.
class LevelSetup : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.WriteModels(gameModelFiles);
        LoadLevelModels(models);
    }

    DataFolder folder;
    LevelModels models;
};

TEST_F(LevelSetup, EveryThingTheLevelHoldsHasItsModelByIndex)
{
    EXPECT_NE(nullptr, models.Floor);
    EXPECT_NE(nullptr, models.RobotExplosion);
    ASSERT_EQ(6u, models.Walls.size());
    ASSERT_EQ(8u, models.Pods.size());
    ASSERT_EQ(2u, models.Robots.size());
    ASSERT_EQ(2u, models.Bullets.size());
    ASSERT_EQ(2u, models.BulletExplosions.size());
    for (const auto* list :
         {&models.Walls, &models.Pods, &models.Robots, &models.Bullets, &models.BulletExplosions})
    {
        for (const ObjList* model : *list)
        {
            EXPECT_NE(nullptr, model);
        }
    }
}

TEST_F(LevelSetup, EachKindKeepsItsOwnColours)
{
    // Each robot has a model of its own, in its own colours.
    EXPECT_NE(models.Robots[0], models.Robots[1]);
    EXPECT_EQ(1.0f, models.Robots[1]->GetMaterial()->Diffuse[0]);
    EXPECT_EQ(1.0f, models.Robots[0]->GetMaterial()->Diffuse[2]);
    // Each gun's bullets and explosions too.
    EXPECT_NE(models.Bullets[0], models.Bullets[1]);
    EXPECT_NE(models.BulletExplosions[0], models.BulletExplosions[1]);
    // The straight pods share one model and the z-flip pods another.
    for (int pod = 0; pod < 8; pod++)
    {
        EXPECT_EQ(models.Pods[pod < firstFlipPodIndex ? 0 : firstFlipPodIndex], models.Pods[pod])
            << "pod " << pod;
    }
    EXPECT_NE(models.Pods[0], models.Pods[firstFlipPodIndex]);
    // The far and near walls are the field's ends; the sides and the divider share the other.
    for (int wall = 0; wall < 6; wall++)
    {
        const bool end = wall == farWallIndex || wall == nearWallIndex;
        EXPECT_EQ(models.Walls[end ? farWallIndex : leftWallIndex], models.Walls[wall])
            << "wall " << wall;
    }
    EXPECT_NE(models.Walls[farWallIndex], models.Walls[leftWallIndex]);
}

struct MissingModelCase
{
    const char* file;
    // Everything the setup writes on stderr before it ends the program.
    const char* errors;
};

// Each missing model ends the program while the models are read, after exactly these lines: the
// reader's own, then the setup's, if it has one.
TEST(LevelSetupFailure, MissingModelEndsTheProgram)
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
        LevelModels models;
        EXPECT_EXIT(LoadLevelModels(models), testing::ExitedWithCode(255), c.errors);
    }
}

} // namespace
