// The computer's levels against the plans people play: seeded matches of each plan against each
// level, under the first rules and under first to 3 with five shots, stepped without drawing as
// the game steps them. Prints one JSON object a line: who won, how long the matches lasted, and
// how the computer drove (the share of ticks its rover moved, and its stops at walls and pods).
//
//     zarnok_plans_bench [SEEDS]

#include "ScriptedPlan.h"

#include "ai/ComputerControls.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "match/Tick.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

const int planRobot = 0;
const int computerRobot = 1;
const int defaultSeeds = 20;
// A match still under way after this is counted as unfinished.
const long long longestMatchTicks = 300 * ticksPerSecond;
const double restSpeed = 0.05;
// Ticks after a hit in which a stop may still be its knock-back's.
const long long knockBackTicks = 3;

struct RuleSet
{
    const char* name;
    MatchRules rules;
};

const RuleSet ruleSets[] = {
    {"default", MatchRules()},
    {"first to 3, five shots", MatchRules{3, 5}},
};
const char* const levelNames[] = {"easy", "normal", "hard"};

struct Tally
{
    int computerWins = 0;
    int planWins = 0;
    int draws = 0;
    int unfinished = 0;
    double seconds = 0.0;
    long long ticks = 0;
    long long movingTicks = 0;
    long long stops = 0;
};

void PlayOne(const Level& level, const MatchRules& rules, ComputerLevel skill, PlanKind plan,
             unsigned seed, Tally& tally)
{
    Match match(level, rules);
    ComputerControls computer(level, computerRobot, skill, seed);
    ScriptedPlan player(plan, seed);
    MatchEvents events;
    long long tick = 0;
    long long lastHit = -knockBackTicks - 1;
    for (; tick < longestMatchTicks && match.GetResult().outcome == MatchOutcome::Playing; tick++)
    {
        const MatchState& state = match.GetState();
        TickInput input;
        input.robots[planRobot] = player.Give(state.Tick, state.Round.number);
        computer.Give(state, input);
        // A stop the computer drove into; a hit's knock-back against a wall is not its doing.
        const bool driving = std::fabs(state.Robots.Get(computerRobot).GetSpeed()) > restSpeed;
        match.Step(input, events);
        tally.movingTicks += driving ? 1 : 0;
        for (const MatchEvent& event : events)
        {
            if (event.kind == EventKind::Hit && event.robot == computerRobot)
            {
                lastHit = tick;
            }
        }
        for (const MatchEvent& event : events)
        {
            tally.stops += driving && tick - lastHit > knockBackTicks &&
                           event.kind == EventKind::RobotStopped && event.robot == computerRobot;
        }
    }
    tally.ticks += tick;
    tally.seconds += static_cast<double>(tick) / ticksPerSecond;
    const MatchResult& result = match.GetResult();
    if (result.outcome == MatchOutcome::Playing)
    {
        tally.unfinished++;
    }
    else if (result.outcome == MatchOutcome::Draw)
    {
        tally.draws++;
    }
    else if (result.winner == computerRobot)
    {
        tally.computerWins++;
    }
    else
    {
        tally.planWins++;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int seeds = argc > 1 ? std::atoi(argv[1]) : defaultSeeds;
    const std::unique_ptr<Level> level = BuildLevel();
    const int ruleCount = static_cast<int>(sizeof(ruleSets) / sizeof(ruleSets[0]));
    const int levelCount = 3;
    std::vector<Tally> tallies(static_cast<std::size_t>(ruleCount * levelCount * planCount));
    std::vector<std::thread> workers;
    // A thread for each rule set and level: the level is only read, each match is its own.
    for (int r = 0; r < ruleCount; r++)
    {
        for (int l = 0; l < levelCount; l++)
        {
            workers.emplace_back(
                [&, r, l]()
                {
                    for (int p = 0; p < planCount; p++)
                    {
                        Tally& tally =
                            tallies[static_cast<std::size_t>((r * levelCount + l) * planCount + p)];
                        for (int seed = 1; seed <= seeds; seed++)
                        {
                            PlayOne(*level, ruleSets[r].rules, static_cast<ComputerLevel>(l),
                                    static_cast<PlanKind>(p), static_cast<unsigned>(seed), tally);
                        }
                    }
                });
        }
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    for (int r = 0; r < ruleCount; r++)
    {
        for (int l = 0; l < levelCount; l++)
        {
            for (int p = 0; p < planCount; p++)
            {
                const Tally& t =
                    tallies[static_cast<std::size_t>((r * levelCount + l) * planCount + p)];
                std::printf(
                    "{\"rules\": \"%s\", \"level\": \"%s\", \"plan\": \"%s\", "
                    "\"matches\": %d, \"computer_wins\": %d, \"plan_wins\": %d, "
                    "\"draws\": %d, \"unfinished\": %d, \"mean_seconds\": %.2f, "
                    "\"moving_share\": %.4f, \"stops\": %lld}\n",
                    ruleSets[r].name, levelNames[l], PlanName(static_cast<PlanKind>(p)), seeds,
                    t.computerWins, t.planWins, t.draws, t.unfinished, t.seconds / seeds,
                    t.ticks > 0 ? static_cast<double>(t.movingTicks) / t.ticks : 0.0, t.stops);
            }
        }
    }
    return 0;
}
