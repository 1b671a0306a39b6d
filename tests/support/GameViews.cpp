#include "support/GameViews.h"

#include "match/Match.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GlTestContext.h"
#include "support/MatchRun.h"

#include <climits>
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

MatchState BusyState(const Level& level)
{
    Match match(level);
    MatchEvents events;
    // A shot and a turn a tick, each turn two ticks long, so the volleys fan out as they always
    // have.
    for (int volley = 0; volley < 6; volley++)
    {
        for (int turn = 0; turn < 2; turn++)
        {
            const TickInput input =
                turn == 0 ? Taps({{0, RobotCommand::Fire},
                                  {1, RobotCommand::Fire},
                                  {0, RobotCommand::TurnLeft},
                                  {1, RobotCommand::TurnRight}})
                          : Taps({{0, RobotCommand::TurnLeft}, {1, RobotCommand::TurnRight}});
            match.Step(input, events);
        }
    }
    MatchState state = match.GetState();
    int exploding = 0;
    for (Bullet& bullet : state.Bullets)
    {
        if (exploding++ % 4 == 0)
        {
            bullet.SetExploding(true);
            bullet.AdvanceExplosion();
            bullet.AdvanceExplosion();
        }
    }
    Robot& rover2 = state.Robots.Get(1);
    rover2.SetExploding(true);
    rover2.AdvanceExplosion();
    rover2.AdvanceExplosion();
    return state;
}

void GameSceneTest::SetUp()
{
    InitGlTestContext();
    const char* root = std::getenv("ZARNOK_ROOT");
    char workingDirectory[PATH_MAX] = {};
    ASSERT_NE(nullptr, getcwd(workingDirectory, sizeof(workingDirectory)));
    ASSERT_EQ(0, chdir(root != nullptr ? root : "."));
    scene.reset(new Game());
    ASSERT_EQ(0, chdir(workingDirectory));
}
