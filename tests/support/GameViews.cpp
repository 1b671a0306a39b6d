/*
 * Supplies drawing tests with camera views, a crowded match state and the game's scene. BusyState
 * steps a Match through six volleys, takes a copy of its state and sets off explosions in that
 * copy. The fixture opens the GL context, then builds the scene from the data root.
 */
#include "support/GameViews.h"

#include "match/Match.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GlTestContext.h"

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
    for (int volley = 0; volley < 6; volley++)
    {
        // Each fires, then turns twice: a first version's taps, which may come twice a tick.
        TickInput input;
        // pressed has one bit a button, so it holds a single tap; the second turn goes into
        // moreTaps.
        input.robots[0].pressed = ButtonBit(RobotCommand::Fire) | ButtonBit(RobotCommand::TurnLeft);
        input.robots[0].moreTaps[static_cast<int>(RobotCommand::TurnLeft)] = 1;
        input.robots[1].pressed =
            ButtonBit(RobotCommand::Fire) | ButtonBit(RobotCommand::TurnRight);
        input.robots[1].moreTaps[static_cast<int>(RobotCommand::TurnRight)] = 1;
        match.Step(input, events);
    }
    MatchState state = match.GetState();
    int exploding = 0;
    for (Bullet& bullet : state.Bullets)
    {
        // The counter rises for every bullet, exploding or not, so bullets 0, 4, 8 and so on are
        // picked.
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
    // Without an X display this ends the whole process with the skip status.
    InitGlTestContext();
    const char* root = std::getenv("ZARNOK_ROOT");
    char workingDirectory[PATH_MAX] = {};
    ASSERT_NE(nullptr, getcwd(workingDirectory, sizeof(workingDirectory)));
    ASSERT_EQ(0, chdir(root != nullptr ? root : "."));
    scene.reset(new Game());
    // Later relative paths depend on this return to the starting directory.
    ASSERT_EQ(0, chdir(workingDirectory));
}
