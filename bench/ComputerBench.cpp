// The computer player: what its thinking costs the game's tick, in a match where bullets come at
// it and it has dodges to search, and how long each level takes to defeat a Rover 1 that does
// nothing. Stepped without drawing, on the level the game plays.

#include "ai/ComputerControls.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "match/Tick.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace
{

const double tickMicroseconds = tickPeriodMilliseconds * 1000.0;
const int computerRobot = 1;
const int otherRobot = 0;
const long long defeatLimit = 6000;

const Level& TheLevel()
{
    static const std::unique_ptr<Level> level = BuildLevel();
    return *level;
}

// A match between the measured computer on Rover 2 and a hard one on Rover 1, begun again with
// new seeds whenever one is defeated.
class Duel
{
public:
    explicit Duel(ComputerLevel measured) : Measured(measured), Play(TheLevel()) { Begin(); }

    // One tick; the seconds the measured computer thought.
    double Step()
    {
        TickInput input;
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        Subject->Give(Play.GetState(), input);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Opponent->Give(Play.GetState(), input);
        Play.Step(input, Events);
        const RobotList& robots = Play.GetState().Robots;
        if (robots.Get(0).GetHitPoints() <= 0 || robots.Get(1).GetHitPoints() <= 0)
        {
            Begin();
        }
        return seconds;
    }

private:
    void Begin()
    {
        Seed++;
        Play.Restart();
        Subject.reset(new ComputerControls(TheLevel(), computerRobot, Measured, Seed));
        Opponent.reset(
            new ComputerControls(TheLevel(), otherRobot, ComputerLevel::Hard, Seed * 31));
    }

    ComputerLevel Measured;
    Match Play;
    std::unique_ptr<ComputerControls> Subject;
    std::unique_ptr<ComputerControls> Opponent;
    unsigned Seed = 0;
    MatchEvents Events;
};

// Each iteration is one tick of the match; only the measured computer's thinking is timed.
void ComputerThinkingPerTick(benchmark::State& state)
{
    Duel duel(static_cast<ComputerLevel>(state.range(0)));
    double total = 0.0;
    double longest = 0.0;
    for (auto _ : state)
    {
        const double seconds = duel.Step();
        state.SetIterationTime(seconds);
        total += seconds;
        longest = seconds > longest ? seconds : longest;
    }
    const double meanMicroseconds = total / static_cast<double>(state.iterations()) * 1e6;
    state.counters["think_us"] = meanMicroseconds;
    state.counters["think_max_us"] = longest * 1e6;
    state.counters["tick_share_percent"] = 100.0 * meanMicroseconds / tickMicroseconds;
}

struct Place
{
    double rover1X, rover1Z, rover2X, rover2Z;
};

// The level's start, and the rovers moved about their halves.
const Place places[] = {
    {-25, 0, 25, 0}, {-45, -15, 45, 15}, {-12, 10, 12, -10}, {-40, 17, 40, 17}, {-15, -17, 45, -5},
};
const unsigned defeatSeeds = 4;

long long TicksToDefeat(ComputerLevel level, const Place& place, unsigned seed)
{
    Match match(TheLevel());
    MatchState start = TheLevel().Start;
    const double xs[] = {place.rover1X, place.rover2X};
    const double zs[] = {place.rover1Z, place.rover2Z};
    for (int robot = 0; robot < 2; robot++)
    {
        Robot& placed = start.Robots.Get(robot);
        placed.SetPosition(Vector3(xs[robot], placed.GetPosition().y, zs[robot]));
        placed.SetFacing(placed.GetFacing(), false);
    }
    match.Restore(start);
    ComputerControls computer(TheLevel(), computerRobot, level, seed);
    MatchEvents events;
    for (long long tick = 1; tick <= defeatLimit; tick++)
    {
        TickInput input;
        computer.Give(match.GetState(), input);
        match.Step(input, events);
        if (match.GetState().Robots.Get(otherRobot).GetHitPoints() <= 0)
        {
            return tick;
        }
    }
    return defeatLimit + 1;
}

// The figure is a count of ticks, the same on every machine; the time is only what measuring it
// took.
void TicksToDefeatIdleRover1(benchmark::State& state)
{
    const ComputerLevel level = static_cast<ComputerLevel>(state.range(0));
    long long total = 0;
    long long longest = 0;
    int matches = 0;
    int undefeated = 0;
    for (auto _ : state)
    {
        total = 0;
        longest = 0;
        matches = 0;
        undefeated = 0;
        for (const Place& place : places)
        {
            for (unsigned seed = 1; seed <= defeatSeeds; seed++)
            {
                const long long ticks = TicksToDefeat(level, place, seed);
                total += ticks;
                longest = ticks > longest ? ticks : longest;
                undefeated += ticks > defeatLimit ? 1 : 0;
                matches++;
            }
        }
    }
    state.counters["ticks_mean"] = static_cast<double>(total) / matches;
    state.counters["ticks_max"] = static_cast<double>(longest);
    state.counters["matches"] = matches;
    state.counters["undefeated"] = undefeated;
}

} // namespace

BENCHMARK(ComputerThinkingPerTick)
    ->Arg(static_cast<int>(ComputerLevel::Easy))
    ->Arg(static_cast<int>(ComputerLevel::Normal))
    ->Arg(static_cast<int>(ComputerLevel::Hard))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(TicksToDefeatIdleRover1)
    ->Arg(static_cast<int>(ComputerLevel::Easy))
    ->Arg(static_cast<int>(ComputerLevel::Normal))
    ->Arg(static_cast<int>(ComputerLevel::Hard))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(2)
    ->ReportAggregatesOnly(true);
