#include "arena/Arena.h"
#include "arena/BulletList.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/Wall.h"
#include "support/GameFrame.h"
#include "support/GeometryPrinting.h"
#include "support/GlTestContext.h"
#include "support/SceneFixtures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// A square of side 20 through the origin in the x-y plane, with a face on either side: like the
// game's own closed models, it shows whichever way it is turned, faces turned away being culled.
ObjList* MakeTwoSidedSquare(Material* material)
{
    const double front[12] = {-10, -10, 0, 10, -10, 0, 10, 10, 0, -10, 10, 0};
    const double back[12] = {-10, -10, 0, -10, 10, 0, 10, 10, 0, 10, -10, 0};
    ObjList* model = new ObjList(material);
    model->AddFace(front);
    model->AddFace(back);
    model->Build();
    return model;
}

// Explosions advance as they are drawn, so their timing is tested in a real context. The
// explosion model is a two-sided square through the origin, and the camera looks down -z from 50
// units away: however the explosion spins, it covers the centre of the screen.
class Explosion : public testing::Test
{
protected:
    Explosion()
        : material(MakeMaterial(1.0f, 1.0f, 1.0f, 1.0f)),
          explosionModel(MakeTwoSidedSquare(material.get())),
          floorModel(MakeRectangleModel(material.get(), -1, 1, -1, 1))
    {
    }

    void SetUp() override
    {
        InitGlTestContext();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    void TearDown() override
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glLoadIdentity();
    }

    // Draws one explosion step over a cleared screen; true when it drew at the centre.
    bool DrewAtCentre(void (*step)(void*), void* object)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -50.0f);
        GLint depthBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        step(object);
        GLint depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        EXPECT_EQ(depthBefore, depthAfter);
        return ReadPixel(320, 240).g > 0;
    }

    static void RobotStep(void* robot) { static_cast<Robot*>(robot)->DrawExplosion(); }
    static void BulletStep(void* bullet) { static_cast<Bullet*>(bullet)->DrawExplosion(); }

    std::unique_ptr<Material> material;
    std::unique_ptr<ObjList> explosionModel;
    std::unique_ptr<ObjList> floorModel;
};

TEST_F(Explosion, RobotExplosionEndsOnTheHundredthDraw)
{
    const std::unique_ptr<Robot> robot(
        MakeRobot(Vector3(0, 0, 0), Vector3(1, 0, 0), "Rover 1", nullptr, explosionModel.get()));
    robot->SetExploding(true);
    for (int call = 1; call <= 99; call++)
    {
        EXPECT_TRUE(DrewAtCentre(RobotStep, robot.get())) << "call " << call;
        ASSERT_TRUE(robot->IsExploding()) << "call " << call;
        ASSERT_TRUE(robot->IsAlive());
    }
    EXPECT_FALSE(DrewAtCentre(RobotStep, robot.get()));
    EXPECT_FALSE(robot->IsExploding());
    EXPECT_FALSE(robot->IsAlive());
}

TEST_F(Explosion, BulletExplosionEndsOnTheEleventhDraw)
{
    const std::unique_ptr<Bullet> bullet(
        MakeBullet(Vector3(0, 0, 0), Vector3(1, 0, 0), nullptr, nullptr, explosionModel.get()));
    bullet->SetExploding(true);
    for (int call = 1; call <= 10; call++)
    {
        EXPECT_TRUE(DrewAtCentre(BulletStep, bullet.get())) << "call " << call;
        ASSERT_TRUE(bullet->IsExploding());
        ASSERT_TRUE(bullet->IsLive());
    }
    EXPECT_FALSE(DrewAtCentre(BulletStep, bullet.get()));
    EXPECT_FALSE(bullet->IsExploding());
    EXPECT_FALSE(bullet->IsLive());
}

// The arena draws everything twice a frame, mirrored and upright.
class ArenaExplosion : public Explosion
{
protected:
    ArenaExplosion()
        : arena(Vector3(0, -5, 0), Vector3(0, 1, 0), 0.0, Bounds(), floorModel.get(), 1.0),
          rover1(MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0), "Rover 1", explosionModel.get(),
                           explosionModel.get())),
          rover2(MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0), "Rover 2", explosionModel.get(),
                           explosionModel.get()))
    {
        arena.AddRobot(rover1.get());
        arena.AddRobot(rover2.get());
    }

    // One game frame from the game's starting camera, with the test's arena as the scene.
    void Frame()
    {
        static const CameraView view = {75.0, 0.0, -70.0f};
        RenderGameFrame(view,
                        [this]()
                        {
                            arena.Update();
                            arena.Draw();
                        });
    }

    Arena arena;
    std::unique_ptr<Robot> rover1;
    std::unique_ptr<Robot> rover2;
};

TEST_F(ArenaExplosion, BulletEndsInTheMirroredPassOfItsSixthFrame)
{
    Bullet* bullet = MakeBullet(Vector3(0, 5, 10), Vector3(0, 0, 0), rover1.get(), nullptr,
                                explosionModel.get());
    bullet->SetExploding(true);
    arena.AddBullet(bullet);
    for (int frame = 1; frame <= 5; frame++)
    {
        Frame();
        ASSERT_TRUE(bullet->IsExploding()) << "frame " << frame;
    }
    Frame();
    EXPECT_FALSE(bullet->IsLive());
    // Eleven draws, not twelve: the upright pass no longer drew it.
    EXPECT_NEAR(1.1, bullet->GetExplosionTime(), 1e-9);
    EXPECT_EQ(1, arena.GetBullets().Count());
    // Released by the next update.
    Frame();
    EXPECT_EQ(0, arena.GetBullets().Count());
}

TEST_F(ArenaExplosion, RobotGoneAfterFiftyFramesIsOnlyStoppedByWalls)
{
    Wall wall(Vector3(60, 5, 0), Vector3(-1, 0, 0), 0.0, Bounds(0, 10, -30, 30), floorModel.get(),
              1.0);
    arena.AddWall(&wall);
    rover2->SetHitPoints(1);
    rover2->SetSpeed(-1.0); // backing towards the wall, onto a bullet at rest
    Bullet* bullet = MakeBullet(Vector3(26, 5, 0), Vector3(0, 0, 0), rover1.get(), floorModel.get(),
                                explosionModel.get());
    arena.AddBullet(bullet);

    testing::internal::CaptureStdout();
    int lastExplodingFrame = 0;
    for (int frame = 1; frame <= 51; frame++)
    {
        Frame();
        if (rover2->IsExploding())
        {
            lastExplodingFrame = frame;
        }
    }
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(49, lastExplodingFrame);
    EXPECT_FALSE(rover2->IsAlive());
    EXPECT_FALSE(rover2->IsExploding());
    // Hit in each of the bullet's six frames: the defeat line comes with each of them.
    EXPECT_EQ(-5, rover2->GetHitPoints());
    std::string expected;
    for (int hit = 0; hit < 6; hit++)
    {
        expected += "Rover 2 Defeated!\n";
    }
    EXPECT_EQ(expected, output);
    const Vector3 restingPlace = rover2->GetPosition();

    // A robot that is gone is not moved or hit...
    arena.AddBullet(MakeBullet(Vector3(25, 5, 0), Vector3(0, 0, 0), rover1.get(), floorModel.get(),
                               explosionModel.get()));
    Frame();
    EXPECT_EQ(restingPlace, rover2->GetPosition());
    EXPECT_EQ(-5, rover2->GetHitPoints());

    // ...but a wall it overlaps still puts it back and stops it.
    rover2->SetPosition(Vector3(56, 5, 0));
    Frame();
    EXPECT_EQ(restingPlace, rover2->GetPosition());
    EXPECT_EQ(0.0, rover2->GetSpeed());
}

} // namespace
