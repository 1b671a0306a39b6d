#include "app/Game.h"
#include "match/Level.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GameViews.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// The program's match with Rover 2 one point from defeat and a shot of Rover 1's about to hit it:
// the shot hits again while it explodes, a defeat each time.
class GameConsole : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        MatchState state = scene->GetLevel().Start;
        state.Robots.Get(1).SetHitPoints(1);
        state.Bullets.Add(MakeBullet(Vector3(18, 5, 0), Vector3(2.5, 0, 0), 0, 0));
        state.NextBulletId = 1;
        scene->Restore(state, 100);
    }

    std::string Output(void (Game::*step)(), int ticks)
    {
        testing::internal::CaptureStdout();
        for (int tick = 0; tick < ticks; tick++)
        {
            (scene.get()->*step)();
        }
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(GameConsole, EveryDefeatIsPrintedAsItHappens)
{
    EXPECT_EQ("Rover 2 Defeated!\n", Output(&Game::Step, 1));
    EXPECT_EQ("Rover 2 Defeated!\nRover 2 Defeated!\n", Output(&Game::Step, 2));
    EXPECT_EQ(103, scene->GetTicksRun());
}

// A tick stepped again, as a replay winds forward through ticks already seen, says nothing; its
// events are there all the same.
TEST_F(GameConsole, QuietStepsPrintNothing)
{
    EXPECT_EQ("", Output(&Game::StepQuietly, 3));
    EXPECT_EQ(-2, scene->GetMatch().GetState().Robots.Get(1).GetHitPoints());
    ASSERT_FALSE(scene->GetEvents().empty());
    EXPECT_EQ(EventKind::Defeat, scene->GetEvents().back().kind);
    EXPECT_EQ(103, scene->GetTicksRun());
}

// A press the keyboard took before a restore belongs to the next tick it steps, whatever match
// that is: the keyboard hands a tick's controls over once.
TEST_F(GameConsole, AKeyPressedActsOnceAtTheNextTick)
{
    scene->Restore(scene->GetLevel().Start, 7);
    const int fireRow = scene->GetBindings().RowOf(Key{OrdinaryKey, 'q'});
    scene->GetKeyboard().Press(fireRow);
    scene->GetKeyboard().Release(fireRow);
    scene->Step();
    scene->Step();
    EXPECT_EQ(1, scene->GetMatch().GetState().Bullets.Count());
    EXPECT_EQ(9, scene->GetTicksRun());
}

} // namespace
