// A long match costs what a short one does: twelve seeded matches of 30,000 ticks (about 13
// minutes each), Rover 1 on seeded keys or holding turn and fire. Against the seeded keys the
// computer drives Rover 2; against turn and fire Rover 2 stands still, as the player's friend at
// the same keyboard may, since a rover that drives soon stops the bullets that would otherwise
// circle the pods for ever, and the computer thinks for it all the same, its commands dropped, so
// that its thinking about each bullet in play is timed too. Every 1000 ticks the bullets in play,
// the step's cost and the computer's thinking are sampled.
//
// Each match's growth is the cost of its last 9000 ticks against that of its ticks 6000 to
// 15,000, those played again tick by tick beside the last ones, from the states and the computer
// they began with, so that a machine busier at the end than at the start moves both. The match
// starts on an empty field: held turn and fire take about 5000 ticks to put their bullets in play,
// and from then on the bullets come and go in a round of 3000 ticks, the same over and over, once
// a bullet circling the pods ends. So a short match is held against a long one once both have
// their bullets; the first ticks, with fewer, would pass a field filling up for growth. Windows of
// three such rounds also hold many comings and goings of the bullets of seeded keys, whose count at
// one moment of a match is chance. Bullets piling up grow without end, window after window.
// Stepped without drawing, on the level the game plays.

#include "SideBySide.h"

#include "ai/ComputerPlayer.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{

const long long matchTicks = 30000;
const long long sampleTicks = 1000;
const long long compareTicks = 9000;
const long long compareFrom = 6000;
const int matches = 12;
// The first half of the matches press seeded keys, the second half hold turn and fire.
const int randomMatches = matches / 2;
const int keyRobot = 0;
const int computerRobot = 1;
// Neither rover is let fall to a defeat, which would end the match: below this it is healed, by a
// change of the state between two timed ticks.
const int healBelow = 100;

const Level& TheLevel()
{
    static const std::unique_ptr<Level> level = BuildLevel();
    return *level;
}

// What a player holds down in one tick.
struct WantedButtons
{
    bool faster = false;
    bool slower = false;
    bool left = false;
    bool right = false;
    bool fire = false;
};

// The one place the benchmark speaks the match's input: each button wanted at a tick is one
// command of it at that tick.
void AddCommands(int robot, const WantedButtons& wanted, TickInput& input)
{
    const struct
    {
        bool wanted;
        RobotCommand command;
    } buttons[] = {{wanted.faster, RobotCommand::Faster},
                   {wanted.slower, RobotCommand::Slower},
                   {wanted.left, RobotCommand::TurnLeft},
                   {wanted.right, RobotCommand::TurnRight},
                   {wanted.fire, RobotCommand::Fire}};
    for (const auto& button : buttons)
    {
        if (button.wanted)
        {
            input.robots[robot].pressed |= ButtonBit(button.command);
        }
    }
}

// A held key's schedule: once on the press, then after about 600 ms three times every five ticks.
bool HeldKeyRuns(long long heldFor)
{
    const long long firstRepeat = 23;
    return heldFor == 0 || (heldFor >= firstRepeat && (heldFor - firstRepeat) % 5 < 3);
}

// Rover 1's player: seeded random presses, or turn and fire held from the start, the turn's way
// and the moment the keys go down chosen by the seed.
class KeyPlayer
{
public:
    KeyPlayer(bool random, unsigned seed) : Random(random), Numbers(seed)
    {
        TurnLeft = Numbers() % 2 == 0;
        PressTick = static_cast<long long>(Numbers() % 50);
    }

    WantedButtons At(long long tick)
    {
        WantedButtons wanted;
        if (Random)
        {
            std::uniform_real_distribution<double> chance(0.0, 1.0);
            wanted.faster = chance(Numbers) < 0.04;
            wanted.slower = chance(Numbers) < 0.04;
            wanted.left = chance(Numbers) < 0.12;
            wanted.right = chance(Numbers) < 0.12;
            wanted.fire = chance(Numbers) < 0.2;
            return wanted;
        }
        if (tick >= PressTick && HeldKeyRuns(tick - PressTick))
        {
            wanted.left = TurnLeft;
            wanted.right = !TurnLeft;
            wanted.fire = true;
        }
        return wanted;
    }

private:
    bool Random;
    std::mt19937 Numbers;
    bool TurnLeft;
    long long PressTick;
};

// A window's cost is the median of its ticks: on a shared machine a tick now and then is stopped
// for a moment, which says nothing about the match, while bullets piling up make every tick dearer.
struct Window
{
    double stepSeconds = 0.0;
    double thinkSeconds = 0.0;
    int bullets = 0;
};

void Heal(Match& match)
{
    MatchState state;
    match.Save(state);
    bool healed = false;
    for (int robot = 0; robot < state.Robots.Count(); robot++)
    {
        Robot& rover = state.Robots.Get(robot);
        if (rover.GetHitPoints() < healBelow)
        {
            rover.SetHitPoints(TheLevel().Start.Robots.Get(robot).GetHitPoints());
            healed = true;
        }
    }
    if (healed)
    {
        match.Restore(state);
    }
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One tick as the match plays it: the computer thinks, then the match steps. Both are timed.
struct TickCost
{
    double thinkSeconds;
    double stepSeconds;
};

TickCost PlayTick(Match& match, ComputerPlayer& computer, bool computerDrives, TickInput& input,
                  MatchEvents& events)
{
    events.clear();
    const std::chrono::steady_clock::time_point thought = std::chrono::steady_clock::now();
    RobotCommand command = RobotCommand::Fire;
    if (computer.Think(match.GetState(), command) && computerDrives)
    {
        input.robots[computerRobot].pressed |= ButtonBit(command);
    }
    const std::chrono::steady_clock::time_point stepped = std::chrono::steady_clock::now();
    match.Step(input, events);
    return TickCost{std::chrono::duration<double>(stepped - thought).count(), Since(stepped)};
}

// A tick of the first window as it began, to be played again beside the last window's.
struct FirstTick
{
    MatchState state;
    ComputerPlayer computer;
    TickInput keys;
};

struct LongMatchResult
{
    std::vector<Window> windows;
    // The medians of a tick's whole cost, the last window's and the first's played beside it.
    double lastSeconds = 0.0;
    double firstBesideSeconds = 0.0;
};

LongMatchResult PlayLongMatch(int number)
{
    const unsigned seed = 1000u + static_cast<unsigned>(number);
    Match match(TheLevel());
    Match again(TheLevel());
    ComputerPlayer computer(TheLevel(), computerRobot, ComputerLevel::Normal, seed);
    const bool randomKeys = number < randomMatches;
    KeyPlayer player(randomKeys, seed * 7919u);
    TickInput input;
    MatchEvents events;
    LongMatchResult result;
    std::vector<FirstTick> firstTicks;
    std::vector<double> steps;
    std::vector<double> thinking;
    std::vector<double> last;
    std::vector<double> firstBeside;
    for (long long tick = 0; tick < matchTicks; tick++)
    {
        input = TickInput();
        AddCommands(keyRobot, player.At(tick), input);
        if (tick >= compareFrom && tick < compareFrom + compareTicks)
        {
            firstTicks.push_back(FirstTick{match.GetState(), computer, input});
        }
        const TickCost cost = PlayTick(match, computer, randomKeys, input, events);
        steps.push_back(cost.stepSeconds);
        thinking.push_back(cost.thinkSeconds);
        Heal(match);
        const long long lastWindowTick = tick - (matchTicks - compareTicks);
        if (lastWindowTick >= 0)
        {
            last.push_back(cost.thinkSeconds + cost.stepSeconds);
            FirstTick replay = firstTicks[lastWindowTick];
            again.Restore(replay.state);
            const TickCost before =
                PlayTick(again, replay.computer, randomKeys, replay.keys, events);
            firstBeside.push_back(before.thinkSeconds + before.stepSeconds);
        }
        if (static_cast<long long>(steps.size()) == sampleTicks)
        {
            result.windows.push_back(Window{MedianSeconds(steps), MedianSeconds(thinking),
                                            match.GetState().Bullets.Count()});
            steps.clear();
            thinking.clear();
        }
    }
    result.lastSeconds = MedianSeconds(last);
    result.firstBesideSeconds = MedianSeconds(firstBeside);
    return result;
}

void LongMatch(benchmark::State& state)
{
    const int number = static_cast<int>(state.range(0));
    LongMatchResult result;
    for (auto _ : state)
    {
        result = PlayLongMatch(number);
    }
    const std::vector<Window>& windows = result.windows;
    int most = 0;
    for (size_t i = 0; i < windows.size(); i++)
    {
        most = std::max(most, windows[i].bullets);
        std::fprintf(
            stderr, "long match %d (%s), tick %lld: %d bullets, step %.2f us, thinking %.2f us\n",
            number, number < randomMatches ? "seeded keys" : "turn and fire held, Rover 2 still",
            static_cast<long long>(i + 1) * sampleTicks, windows[i].bullets,
            windows[i].stepSeconds * 1e6, windows[i].thinkSeconds * 1e6);
    }
    state.counters["first_us"] = result.firstBesideSeconds * 1e6;
    state.counters["last_us"] = result.lastSeconds * 1e6;
    state.counters["growth"] =
        result.firstBesideSeconds > 0.0 ? result.lastSeconds / result.firstBesideSeconds : 0.0;
    state.counters["bullets_first"] = windows[compareFrom / sampleTicks].bullets;
    state.counters["bullets_last"] = windows.back().bullets;
    state.counters["bullets_most"] = most;
    state.counters["step_last_us"] = windows.back().stepSeconds * 1e6;
    state.counters["think_last_us"] = windows.back().thinkSeconds * 1e6;
}

} // namespace

BENCHMARK(LongMatch)->DenseRange(0, matches - 1)->Iterations(1)->Unit(benchmark::kMillisecond);
