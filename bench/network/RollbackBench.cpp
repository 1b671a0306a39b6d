// What a rollback costs: the match goes back to a saved state and steps 8 ticks again, saving
// each, with 200 bullets in flight, as a share of the 26 ms a tick has. No display is needed.

#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "net/RollbackSession.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{

const int bulletsInFlight = 200;
const int rollbackTicks = 8;
const double tickSeconds = 0.026;
// Turned about, each rover fires at its own outer wall, so a bullet flies there and back.
const int turnsAbout = 13;

int Flying(const MatchState& state)
{
    int flying = 0;
    for (const Bullet& bullet : state.Bullets)
    {
        flying += bullet.IsLive() && !bullet.IsExploding() ? 1 : 0;
    }
    return flying;
}

void RollbackOfEightTicks(benchmark::State& state)
{
    const std::unique_ptr<Level> level = BuildLevel();
    Match match(*level);
    MatchEvents events;
    TickInput turn;
    for (int robot = 0; robot < 2; robot++)
    {
        for (int i = 0; i < turnsAbout; i++)
        {
            turn.commands.push_back(CommandInput{robot, RobotCommand::TurnLeft});
        }
    }
    match.Step(turn, events);
    TickInput volley;
    for (int robot = 0; robot < 2; robot++)
    {
        for (int i = 0; i < 3; i++)
        {
            volley.commands.push_back(CommandInput{robot, RobotCommand::Fire});
        }
    }
    while (Flying(match.GetState()) < bulletsInFlight)
    {
        match.Step(volley, events);
    }
    MatchState from;
    match.Save(from);
    MatchState saved[rollbackTicks];
    const TickInput none;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        match.Restore(from);
        for (int tick = 0; tick < rollbackTicks; tick++)
        {
            match.Save(saved[tick]);
            match.Step(none, events);
        }
        benchmark::DoNotOptimize(match.GetState().Tick);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["bullets"] = Flying(from);
    state.counters["tick_percent"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / tickSeconds;
}

} // namespace

BENCHMARK(RollbackOfEightTicks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
