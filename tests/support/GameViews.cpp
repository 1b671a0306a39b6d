#include "support/GameViews.h"

#include "app/Scene.h"
#include "arena/Arena.h"
#include "arena/BulletList.h"
#include "objects/Bullet.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"
#include "objects/VulcanBullet.h"
#include "support/GlTestContext.h"

#include <cstdlib>
#include <unistd.h>

const std::vector<NamedView>& ReachableViews()
{
    static const std::vector<NamedView> views = {
        {"opening", {75.0, 0.0, -70.0f}},
        {"straight down", {90.0, 0.0, -70.0f}},
        {"low over the floor", {10.0, 0.0, -70.0f}},
        {"from the side, close", {25.0, 90.0, -36.0f}},
        {"from behind the right half", {40.0, 180.0, -50.0f}},
        {"along the diagonal, close", {15.0, 45.0, -24.0f}},
        {"from under the floor", {-30.0, 0.0, -70.0f}},
        {"from under the floor, close", {-12.0, 135.0, -30.0f}},
        {"over the top, upside down", {150.0, 30.0, -70.0f}},
    };
    return views;
}

void InitBusyScene()
{
    InitScene();
    for (int volley = 0; volley < 6; volley++)
    {
        for (VulcanBullet* gun : {gun1, gun2})
        {
            arena->AddBullet(gun->Fire(2.5, 0.0, 1.0));
        }
        robot1->TurnLeft(14.0);
        robot2->TurnRight(14.0);
        arena->Update();
    }
    int exploding = 0;
    for (Projectile* bullet : arena->GetBullets())
    {
        if (exploding++ % 4 == 0)
        {
            bullet->SetExploding(true);
        }
    }
    robot2->SetExploding(true);
    for (int draw = 0; draw < 4; draw++)
    {
        arena->Draw();
    }
}

void GameSceneTest::SetUp()
{
    InitGlTestContext();
    const char* root = std::getenv("ZARNOK_ROOT");
    ASSERT_TRUE(getcwd(oldWorkingDirectory, sizeof(oldWorkingDirectory)) != nullptr);
    ASSERT_EQ(0, chdir(root != nullptr ? root : "."));
}

void GameSceneTest::TearDown()
{
    EXPECT_EQ(0, chdir(oldWorkingDirectory));
}
