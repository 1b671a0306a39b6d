#include "assets/Material.h"
#include "assets/ObjList.h"
#include "display/ArenaView.h"
#include "display/LevelModels.h"
#include "match/Match.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/FrameCapture.h"
#include "support/GameFrame.h"
#include "support/GameViews.h"
#include "support/GlTestContext.h"
#include "support/ModelFixtures.h"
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

// The explosion's time moves in the step; the view draws what the state holds. Every explosion
// model is a two-sided square, and the camera looks down -z from 50 units at the point where
// the exploding thing stands: however the explosion spins, it covers the centre of the screen.
class ExplosionDraw : public testing::Test
{
protected:
    ExplosionDraw()
        : material(MakeMaterial(1.0f, 1.0f, 1.0f, 1.0f)),
          explosionModel(MakeTwoSidedSquare(material.get())),
          smallModel(MakeRectangleModel(material.get(), -1, 1, -1, 1)), level(MakeBareLevel()),
          view(models)
    {
        models.Floor = smallModel.get();
        models.Robots = {smallModel.get(), smallModel.get()};
        models.RobotExplosion = explosionModel.get();
        models.Bullets = {smallModel.get(), smallModel.get()};
        models.BulletExplosions = {explosionModel.get(), explosionModel.get()};
        // Where the arena's translation puts it at the origin.
        level->Start.Robots.Get(0).SetPosition(Vector3(0, 5, 0));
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

    // Draws the state over cleared buffers; true when it drew at the centre.
    bool DrewAtCentre(const MatchState& state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -50.0f);
        GLint depthBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        view.Draw(*level, state);
        GLint depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        EXPECT_EQ(depthBefore, depthAfter);
        return ReadPixel(320, 240).g > 0;
    }

    std::unique_ptr<Material> material;
    std::unique_ptr<ObjList> explosionModel;
    std::unique_ptr<ObjList> smallModel;
    std::unique_ptr<Level> level;
    LevelModels models;
    ArenaView view;
};

struct ExplosionCase
{
    const char* name;
    bool robot;
    // The ticks it is drawn after the tick its explosion began; the next one ends it.
    int drawnTicks;
};

TEST_F(ExplosionDraw, DrawnInEveryTickItLastsAndNeverAfter)
{
    const ExplosionCase cases[] = {{"robot", true, 49}, {"bullet", false, 5}};
    for (const ExplosionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchState start = level->Start;
        if (c.robot)
        {
            start.Robots.Get(0).SetHitPoints(0);
            start.Robots.Get(0).SetExploding(true);
        }
        else
        {
            start.Robots.Get(0).SetPosition(Vector3(-25, 5, 0));
            start.Bullets.Add(MakeBullet(Vector3(0, 5, 0), Vector3(0, 0, 0), 1, 0));
            start.Bullets.Get(0).SetExploding(true);
        }
        Match match(*level);
        match.Restore(start);
        MatchEvents events;
        for (int tick = 1; tick <= c.drawnTicks; tick++)
        {
            match.Step(TickInput(), events);
            EXPECT_TRUE(DrewAtCentre(match.GetState())) << "tick " << tick;
        }
        match.Step(TickInput(), events);
        EXPECT_FALSE(DrewAtCentre(match.GetState()));
    }
}

// Drawing only reads: drawn again, a state with explosions gives the same picture, where once
// each draw moved the explosions on.
class ExplosionRedraw : public GameSceneTest
{
};

TEST_F(ExplosionRedraw, SameStateDrawnAgainGivesTheSamePicture)
{
    const MatchState busy = BusyState(scene->GetLevel());
    // The render state leaves blending on, so the first frame of all blends its mirror image;
    // every frame after it draws the scene alike.
    std::vector<unsigned char> frames[3];
    for (std::vector<unsigned char>& frame : frames)
    {
        RenderGameFrame(ReachableViews()[0].camera,
                        [&]()
                        {
                            scene->GetView().Draw(scene->GetLevel(), busy);
                            frame = CaptureFrame();
                        });
    }
    EXPECT_EQ(0, CompareFrames(frames[1], frames[2]).pixels);
}

} // namespace
