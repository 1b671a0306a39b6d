// What a rollback costs: the match goes back to a saved state and steps 8 ticks again, saving
// each, with the bullets in flight that both rovers firing every tick keep there (a button acts
// at most once a tick, so about 70), as a share of the 26 ms a tick has. No display is needed.

#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "net/RollbackSession.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{

const int rollbackTicks = 8;
const double tickSeconds = 0.026;
// Turned about, each rover fires at its own outer wall, so a bullet flies there and back: a tap
// of the turn a tick, this many ticks.
const int turnAboutTicks = 13;
// Ticks of a tap of fire each: past the flight of the first bullet there and back, so as many
// are in flight as ever will be.
const int volleyTicks = 400;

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
    TickInput volley;
    for (int robot = 0; robot < playerRobots; robot++)
    {
        turn.robots[robot].pressed = ButtonBit(RobotCommand::TurnLeft);
        volley.robots[robot].pressed = ButtonBit(RobotCommand::Fire);
    }
    for (int tick = 0; tick < turnAboutTicks; tick++)
    {
        match.Step(turn, events);
    }
    for (int tick = 0; tick < volleyTicks; tick++)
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
