// Reading the pads: what the pad source's once-a-tick read costs the game's tick, with two pads
// whose buttons and sticks change every tick, so that each read takes SDL's update and its events.

#include "app/PadSource.h"
#include "match/MatchState.h"
#include "support/VirtualPad.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace
{

// Each pass gives two virtual pads new values, times one Give call alone and reports that time;
// the sum of the times yields the mean read and its share of a tick.
const double tickMicroseconds = 26000.0;
const int fullTravel = 32767;

void PadsReadPerTick(benchmark::State& state)
{
    PadSource pads;
    std::string problem;
    if (!pads.Start(std::string(), problem))
    {
        state.SkipWithError(problem.c_str());
        return;
    }
    VirtualPad first("first");
    VirtualPad second("second");
    const MatchState match;
    double total = 0.0;
    long long tick = 0;
    for (auto _ : state)
    {
        // On even ticks the first pad holds A with its stick at -32767 while the second releases
        // up and has its trigger at 32767; odd ticks reverse all four, so no value repeats from
        // one tick to the next.
        const bool on = tick % 2 == 0;
        first.Button(SDL_CONTROLLER_BUTTON_A, on);
        first.Axis(SDL_CONTROLLER_AXIS_LEFTX, on ? -fullTravel : 0);
        second.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, !on);
        second.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, on ? fullTravel : -fullTravel);
        // Built anew before the clock starts, so no read adds to an earlier one's input.
        TickInput input;
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        pads.Give(match, input);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(input);
        state.SetIterationTime(seconds);
        total += seconds;
        tick++;
    }
    const double meanMicroseconds = total / static_cast<double>(state.iterations()) * 1e6;
    state.counters["read_us"] = meanMicroseconds;
    // A mean of 26 microseconds would be 0.1 percent.
    state.counters["tick_share_percent"] = 100.0 * meanMicroseconds / tickMicroseconds;
}

} // namespace

// Manual time keeps the pad changes out of the measured figure.
BENCHMARK(PadsReadPerTick)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
