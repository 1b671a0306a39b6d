#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "match/SceneDigest.h"

#include <gtest/gtest.h>

namespace
{

std::string Digest(const MatchState& state)
{
    return SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets);
}

// A new match is the state of the program's start, however the last one stood.
TEST(NewMatch, RestartGivesTheStartStateWhateverCameBefore)
{
    const std::unique_ptr<Level> level = BuildLevel();
    Match match(*level);
    const std::string start = Digest(match.GetState());
    MatchEvents events;
    TickInput input;
    input.commands = {{0, RobotCommand::Faster},
                      {0, RobotCommand::Fire},
                      {1, RobotCommand::TurnLeft},
                      {1, RobotCommand::Fire}};
    for (int tick = 0; tick < 300; tick++)
    {
        match.Step(input, events);
    }
    ASSERT_NE(start, Digest(match.GetState()));
    match.Restart();
    EXPECT_EQ(start, Digest(match.GetState()));
    EXPECT_EQ(0, match.GetState().Bullets.Count());
    EXPECT_EQ(0, match.GetState().Tick);
    EXPECT_EQ(200, match.GetState().Robots.Get(0).GetHitPoints());
    EXPECT_EQ(200, match.GetState().Robots.Get(1).GetHitPoints());
}

} // namespace
