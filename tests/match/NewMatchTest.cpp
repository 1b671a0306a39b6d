#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "match/SceneDigest.h"
#include "support/MatchRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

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
    const TickInput input = Taps({{0, RobotCommand::Faster},
                                  {0, RobotCommand::Fire},
                                  {1, RobotCommand::TurnLeft},
                                  {1, RobotCommand::Fire}});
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

// A new match pressed with a tick's buttons starts the match before they act: the tick steps
// from the level's start, as the first tick of the program does, and whoever won is forgotten.
TEST(NewMatch, PressedWithATicksButtonsTheyActOnTheNewMatch)
{
    const std::unique_ptr<Level> level = BuildLevel();
    Match fresh(*level);
    MatchEvents events;
    const TickInput shots = Taps({{0, RobotCommand::Fire}, {1, RobotCommand::Faster}});
    fresh.Step(shots, events);
    const std::string firstTick = Digest(fresh.GetState());

    Match played(*level);
    MatchState decided = played.GetState();
    decided.Robots.Get(1).SetHitPoints(0);
    decided.Result.outcome = MatchOutcome::Won;
    decided.Result.winner = 0;
    decided.Tick = 900;
    played.Restore(decided);
    TickInput renewed = shots;
    renewed.newMatch = true;
    played.Step(renewed, events);
    EXPECT_EQ(firstTick, Digest(played.GetState()));
    EXPECT_EQ(1, played.GetState().Tick);
    EXPECT_EQ(MatchOutcome::Playing, played.GetResult().outcome);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(EventKind::Shot, events[0].kind);
}

} // namespace
