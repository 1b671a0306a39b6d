/*
 * Checks how a match's result is decided and how results are counted. The first test lays bullets
 * in front of the rovers of a bare level, steps a match for a set number of ticks, reads its
 * result and restarts it. The second feeds ready-made results to a tally without playing a match.
 */
#include "match/Level.h"
#include "match/Match.h"
#include "match/MatchTally.h"
#include "objects/Robot.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// An index into the start's robots, used as well for a bullet's owner, a result's winner and a
// place in the tally's wins.
const int rover1 = 0;
const int rover2 = 1;

// A bullet that reaches the rover's front at the level's start in its first tick.
const double firstTickGap = 7.0;

struct Shot
{
    int target;
    // How much farther away than a first tick's hit.
    double farther;
};

struct ResultCase
{
    const char* name;
    std::vector<int> lastHitPoints;
    std::vector<Shot> shots;
    int ticks;
    MatchOutcome outcome;
    // -1 when no rover has won, be it a draw or a match still playing.
    int winner;
};

// Each rover on its last hit point, bullets on their way to them; the result the rules decide.
TEST(MatchResult, TheFirstTickWithADefeatDecidesIt)
{
    const ResultCase cases[] = {
        {"no defeat", {1, 1}, {}, 30, MatchOutcome::Playing, -1},
        {"a hit that leaves hit points", {50, 50}, {{rover2, 0.0}}, 30, MatchOutcome::Playing, -1},
        {"Rover 2 defeated", {1, 1}, {{rover2, 0.0}}, 1, MatchOutcome::Won, rover1},
        {"Rover 1 defeated", {1, 1}, {{rover1, 0.0}}, 1, MatchOutcome::Won, rover2},
        {"both in one tick", {1, 1}, {{rover1, 0.0}, {rover2, 0.0}}, 1, MatchOutcome::Draw, -1},
        {"the winner defeated later",
         {1, 1},
         {{rover2, 0.0}, {rover1, 10.0}},
         30,
         MatchOutcome::Won,
         rover1},
    };
    for (const ResultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Level> level = MakeBareLevel();
        for (int robot = 0; robot < 2; robot++)
        {
            level->Start.Robots.Get(robot).SetHitPoints(c.lastHitPoints[robot]);
        }
        for (const Shot& shot : c.shots)
        {
            const Robot& target = level->Start.Robots.Get(shot.target);
            // Points from the target to the middle of the field. Rover 1 at x = -25 gets +1, so
            // its bullet starts at -25 + 7 = -18 and flies back at -2.5. With 10 farther it
            // arrives four ticks later.
            const double away = target.GetPosition().x < 0 ? 1.0 : -1.0;
            const Vector3 from =
                target.GetPosition() + Vector3(away * (firstTickGap + shot.farther), 0, 0);
            level->Start.Bullets.Add(MakeBullet(from, Vector3(-away * 2.5, 0, 0), 1 - shot.target,
                                                level->Start.NextBulletId++));
        }
        // Made only once the start holds the hit points and bullets, as the match begins from it.
        Match match(*level);
        MatchEvents events;
        for (int tick = 0; tick < c.ticks; tick++)
        {
            match.Step(TickInput(), events);
        }
        EXPECT_EQ(c.outcome, match.GetResult().outcome);
        // In the last case a bullet reaches Rover 1 after its win, which must not change the
        // winner.
        EXPECT_EQ(c.winner, match.GetResult().winner);

        match.Restart();
        EXPECT_EQ(MatchOutcome::Playing, match.GetResult().outcome);
    }
}

TEST(MatchResult, TheTallyCountsWinsAndDrawsOnly)
{
    MatchTally tally;
    EXPECT_FALSE(AnyCounted(tally));
    CountResult(tally, MatchResult());
    EXPECT_FALSE(AnyCounted(tally));
    // The rovers' wins differ, 1 against 2, so a win given to the wrong one would show.
    const MatchResult results[] = {{MatchOutcome::Won, rover2},
                                   {MatchOutcome::Draw, -1},
                                   {MatchOutcome::Won, rover2},
                                   {MatchOutcome::Won, rover1}};
    for (const MatchResult& result : results)
    {
        CountResult(tally, result);
    }
    EXPECT_TRUE(AnyCounted(tally));
    EXPECT_EQ(1, tally.wins[rover1]);
    EXPECT_EQ(2, tally.wins[rover2]);
    EXPECT_EQ(1, tally.draws);
}

} // namespace
