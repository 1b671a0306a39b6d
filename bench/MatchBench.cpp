// The match as a value: what saving and putting back a busy state costs beside stepping it, and
// how fast a recorded match steps when nothing is drawn.

#include "BenchGame.h"
#include "SideBySide.h"

#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

// Save into a state kept for it, then restore it, against one step of that same state: a replay
// keeps a state about every second and jumps by restoring one.
void SaveRestoreAgainstStep(benchmark::State& state)
{
    static BenchGame* const bench = NewBenchGame();
    FillFlight(*bench, static_cast<int>(state.range(0)));
    Match match(bench->game->GetLevel());
    MatchState saved;
    MatchEvents events;
    const TickInput none;
    SideBySide pair;
    for (auto _ : state)
    {
        match.Restore(bench->flight);
        pair.StartReference();
        match.Step(none, events);
        pair.StartSubject();
        match.Save(saved);
        match.Restore(saved);
        pair.StopSubject(state);
    }
    pair.Report(state);
}

// The shipped demo from its start to its end, stepped on the rules alone: its ticks per second go
// beside the frames per second of its timedemo, run by bench/run_bench.py.
void StepDemoWithoutDrawing(benchmark::State& state)
{
    static const std::unique_ptr<Level> level = BuildLevel();
    const std::vector<TickInput> ticks = TimedemoTicks(ReadShippedRecording("data/demo.rec"));
    Match match(*level);
    MatchEvents events;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        match.Restart();
        const auto start = std::chrono::steady_clock::now();
        for (const TickInput& input : ticks)
        {
            match.Step(input, events);
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    state.counters["ticks_per_second"] = ticks.size() / seconds[seconds.size() / 2];
}

} // namespace

BENCHMARK(SaveRestoreAgainstStep)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(StepDemoWithoutDrawing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
