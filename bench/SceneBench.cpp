// The scene step: what one frame costs, what a long game leaves behind, and how the update grows
// with the bullets in flight. Each runs in the game's window, with the game's own data files.

#include "BenchGame.h"
#include "SideBySide.h"

#include "app/Clock.h"
#include "app/KeyBindings.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "display/Hud.h"
#include "match/Level.h"
#include "objects/Bullet.h"
#include "support/SceneReplay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The opening scene, then the same scene with more and more bullets in flight: the sizes are
// registered in increasing order, so one game serves them all.
void SceneStepAgainstClearedFrame(benchmark::State& state)
{
    static BenchGame* const game = NewBenchGame();
    FillFlight(*game, static_cast<int>(state.range(0)));
    Select(*game);
    SideBySide pair;
    for (auto _ : state)
    {
        ResetFlight(*game);
        pair.StartReference();
        ClearedFrame();
        pair.StartSubject();
        SceneFrame();
        pair.StopSubject(state);
    }
    pair.Report(state);
}

double SecondsOf(void (*frame)())
{
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same frames against the replay of their own picture: a display list of exactly what the
// frame draws, so what is left over is the game's own work (stepping the match, walking its
// objects, placing the models) and not the rasteriser's, however this machine's rasteriser
// scales.
void SceneStepAgainstReplay(benchmark::State& state)
{
    static BenchGame* const game = NewBenchGame();
    FillFlight(*game, static_cast<int>(state.range(0)));
    Select(*game);
    ResetFlight(*game);
    const std::unique_ptr<SceneReplay> replay = CompileSceneFrame();
    SideBySide pair;
    for (auto _ : state)
    {
        ResetFlight(*game);
        pair.StartReference();
        ReplayFrame(*replay);
        pair.StartSubject();
        SceneFrame();
        pair.StopSubject(state);
    }
    pair.Report(state);
}

// The opening scene with the display over it, against the replay of both.
void DisplayLayerAgainstReplay(benchmark::State& state)
{
    static BenchGame* const game = NewBenchGame();
    Select(*game);
    game->game->SetClassic(false);
    // The first frame reads the font; only what comes after it is the display's steady cost.
    SceneFrame();
    const std::unique_ptr<SceneReplay> replay = CompileSceneFrame();
    SideBySide pair;
    for (auto _ : state)
    {
        pair.StartReference();
        ReplayFrame(*replay);
        pair.StartSubject();
        SceneFrame();
        pair.StopSubject(state);
    }
    pair.Report(state);
    game->game->SetClassic(true);
}

// What a layer over the scene adds, in clear-only frames: each iteration draws the frame without
// the layer and with it one right after the other, and the median of those differences is taken,
// so a busy neighbour that stretches a few frames moves neither.
class LayerCost
{
public:
    void Add(double cleared, double plain, double shown)
    {
        clearedSeconds.push_back(cleared);
        plainSeconds.push_back(plain);
        shownSeconds.push_back(shown);
        addedSeconds.push_back(shown - plain);
    }

    void Report(benchmark::State& state) const
    {
        const double clearedMedian = MedianSeconds(clearedSeconds);
        state.counters["reference_us"] = clearedMedian * 1e6;
        state.counters["plain_us"] = MedianSeconds(plainSeconds) * 1e6;
        state.counters["subject_us"] = MedianSeconds(shownSeconds) * 1e6;
        state.counters["ratio"] =
            clearedMedian > 0.0 ? MedianSeconds(addedSeconds) / clearedMedian : 0.0;
    }

private:
    std::vector<double> clearedSeconds;
    std::vector<double> plainSeconds;
    std::vector<double> shownSeconds;
    std::vector<double> addedSeconds;
};

// The display drawn over the opening scene, beside a frame that only clears.
void DisplayLayerAgainstClearedFrame(benchmark::State& state)
{
    static BenchGame* const game = NewBenchGame();
    Select(*game);
    LayerCost cost;
    for (auto _ : state)
    {
        const double cleared = SecondsOf(ClearedFrame);
        game->game->SetClassic(true);
        const double plain = SecondsOf(SceneFrame);
        game->game->SetClassic(false);
        const double shown = SecondsOf(SceneFrame);
        cost.Add(cleared, plain, shown);
        state.SetIterationTime(shown);
    }
    cost.Report(state);
}

bool ShowsHint(const Hud& hud)
{
    const std::vector<HudText> texts = hud.Texts(ClockMilliseconds());
    return std::any_of(texts.begin(), texts.end(),
                       [](const HudText& text) { return text.slot == HudSlot::Hint; });
}

// The menu over the demo's frame, as the game opens with --menu, beside a frame that only clears.
void MenuAgainstClearedFrame(benchmark::State& state)
{
    static BenchGame* const game = NewBenchGame();
    Select(*game);
    Menu menu;
    menu.Open(Settings());
    menu.Show(KeyBindings(), true, false, MatchRules());
    Hud& hud = game->game->GetHud();
    game->game->SetClassic(false);
    // The hint for the controls shows for the program's first seconds, and the menu takes its
    // place: in the plain frames it would make the menu look cheaper by its text.
    while (ShowsHint(hud))
    {
        SceneFrame();
    }
    LayerCost cost;
    for (auto _ : state)
    {
        const double cleared = SecondsOf(ClearedFrame);
        hud.HideMenu();
        const double plain = SecondsOf(SceneFrame);
        hud.ShowMenu(menu.Title(), menu.Items(), menu.Selected(), menu.GetMessage());
        const double shown = SecondsOf(SceneFrame);
        cost.Add(cleared, plain, shown);
        state.SetIterationTime(shown);
    }
    hud.HideMenu();
    // The field's light is the window's: put it back for the benchmarks after this one.
    SceneFrame();
    game->game->SetClassic(true);
    cost.Report(state);
}

// A game that has fired and spent 100,000 bullets, beside one that has fired none.
class SpentGames
{
public:
    static const int bulletsFired = 100000;
    // Both guns fire this many each step: a long game compressed into about a thousand steps.
    static const int shotsPerStep = 50;
    static const int drainLimit = 1000;
    static const int settleSteps = 10;

    SpentGames() : fresh(NewBenchGame()), spent(NewBenchGame())
    {
        Settle(*fresh);
        Settle(*spent);
        const long long heapBefore = HeapInUse();
        const long long residentBefore = ResidentBytes();

        Select(*spent);
        int fired = 0;
        while (fired < bulletsFired)
        {
            // Many taps of fire in one tick, as only a first version's recording may give them.
            const int shots = std::min(shotsPerStep, (bulletsFired - fired) / 2);
            TickInput volley;
            for (RobotControls& controls : volley.robots)
            {
                controls.pressed = ButtonBit(RobotCommand::Fire);
                controls.moreTaps[static_cast<int>(RobotCommand::Fire)] =
                    static_cast<unsigned char>(shots - 1);
            }
            MatchEvents events;
            spent->game->GetMatch().Step(volley, events);
            fired += 2 * shots;
            SceneFrame();
        }
        for (int step = 0; step < drainLimit && BulletsOf(*spent) > 0; step++)
        {
            SceneFrame();
        }
        bulletsLeft = BulletsOf(*spent);
        Settle(*spent);
        Settle(*fresh);
        heapGrowth = HeapInUse() - heapBefore;
        residentGrowth = ResidentBytes() - residentBefore;
    }

    BenchGame* fresh;
    BenchGame* spent;
    int bulletsLeft;
    long long heapGrowth;
    long long residentGrowth;

private:
    static int BulletsOf(const BenchGame& bench)
    {
        return bench.game->GetMatch().GetState().Bullets.Count();
    }

    static void Settle(const BenchGame& game)
    {
        Select(game);
        for (int step = 0; step < settleSteps; step++)
        {
            SceneFrame();
        }
    }
};

void StepAfterSpentBullets(benchmark::State& state)
{
    static const SpentGames games;
    if (games.bulletsLeft != 0)
    {
        state.SkipWithError((std::to_string(games.bulletsLeft) + " bullets never ended").c_str());
        return;
    }
    SideBySide pair;
    for (auto _ : state)
    {
        Select(*games.fresh);
        pair.StartReference();
        SceneFrame();
        Select(*games.spent);
        pair.StartSubject();
        SceneFrame();
        pair.StopSubject(state);
    }
    pair.Report(state);
    state.counters["heap_growth_bytes"] = static_cast<double>(games.heapGrowth);
    state.counters["rss_growth_bytes"] = static_cast<double>(games.residentGrowth);
}

// The update alone, against the same scene without bullets; what is left over, divided by the
// bullets, is what each bullet in flight costs a step.
void UpdateWithBulletsInFlight(benchmark::State& state)
{
    static BenchGame* const empty = NewBenchGame();
    static BenchGame* const busy = NewBenchGame();
    const int bullets = static_cast<int>(state.range(0));
    FillFlight(*busy, bullets);
    const Arena& field = busy->game->GetLevel().Field;
    MatchEvents events;
    SideBySide pair;
    for (auto _ : state)
    {
        MatchState without = empty->flight;
        MatchState with = busy->flight;
        events.clear();
        pair.StartReference();
        field.Update(without.Robots, without.Bullets, events);
        pair.StartSubject();
        field.Update(with.Robots, with.Bullets, events);
        pair.StopSubject(state);
    }
    pair.Report(state);
    state.counters["ns_per_bullet"] =
        (pair.SubjectMedian() - pair.ReferenceMedian()) / bullets * 1e9;
}

} // namespace

BENCHMARK(SceneStepAgainstClearedFrame)
    ->Arg(0)
    ->Arg(20)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(SceneStepAgainstReplay)
    ->Arg(0)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(DisplayLayerAgainstReplay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(DisplayLayerAgainstClearedFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(MenuAgainstClearedFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(StepAfterSpentBullets)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(UpdateWithBulletsInFlight)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
