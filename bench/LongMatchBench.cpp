// A long match costs what a short one does: twelve seeded matches of 30,000 ticks (about 13
// minutes each), Rover 1 on seeded keys or holding turn and fire, the computer on Rover 2. Every
// 1000 ticks the bullets in play, the step's cost and the computer's thinking are sampled; each
// match's growth is its last 1000 ticks' cost against its first 1000's. Stepped without drawing,
// on the level the game plays.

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
const int matches = 12;
// The first half of the matches press seeded keys, the second half hold turn and fire.
const int randomMatches = matches / 2;
const int keyRobot = 0;
const int computerRobot = 1;
// Neither rover is let fall to a defeat, which would end the match: below this it is healed, by a
// change of the state between two timed ticks.
const int healBelow = 100;
// The share of each window's slowest ticks left out of its cost: a tick the machine stopped for a
// moment says nothing about the match.
const double slowestShareLeftOut = 0.01;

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
            input.commands.push_back(CommandInput{robot, button.command});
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

struct Window
{
    double stepSeconds = 0.0;
    double thinkSeconds = 0.0;
    int bullets = 0;
};

double TrimmedMean(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    const size_t kept = seconds.size() - static_cast<size_t>(seconds.size() * slowestShareLeftOut);
    double total = 0.0;
    for (size_t i = 0; i < kept; i++)
    {
        total += seconds[i];
    }
    return kept > 0 ? total / static_cast<double>(kept) : 0.0;
}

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

std::vector<Window> PlayLongMatch(int number)
{
    const unsigned seed = 1000u + static_cast<unsigned>(number);
    Match match(TheLevel());
    ComputerPlayer computer(TheLevel(), computerRobot, ComputerLevel::Normal, seed);
    KeyPlayer player(number < randomMatches, seed * 7919u);
    TickInput input;
    MatchEvents events;
    std::vector<Window> windows;
    std::vector<double> steps;
    std::vector<double> thinking;
    for (long long tick = 0; tick < matchTicks; tick++)
    {
        input.commands.clear();
        events.clear();
        AddCommands(keyRobot, player.At(tick), input);
        const std::chrono::steady_clock::time_point thought = std::chrono::steady_clock::now();
        RobotCommand command = RobotCommand::Fire;
        if (computer.Think(match.GetState(), command))
        {
            input.commands.push_back(CommandInput{computerRobot, command});
        }
        const std::chrono::steady_clock::time_point stepped = std::chrono::steady_clock::now();
        match.Step(input, events);
        steps.push_back(Since(stepped));
        thinking.push_back(std::chrono::duration<double>(stepped - thought).count());
        Heal(match);
        if (static_cast<long long>(steps.size()) == sampleTicks)
        {
            windows.push_back(Window{TrimmedMean(steps), TrimmedMean(thinking),
                                     match.GetState().Bullets.Count()});
            steps.clear();
            thinking.clear();
        }
    }
    return windows;
}

void LongMatch(benchmark::State& state)
{
    const int number = static_cast<int>(state.range(0));
    std::vector<Window> windows;
    for (auto _ : state)
    {
        windows = PlayLongMatch(number);
    }
    const Window& first = windows.front();
    const Window& last = windows.back();
    int most = 0;
    for (size_t i = 0; i < windows.size(); i++)
    {
        most = std::max(most, windows[i].bullets);
        std::fprintf(stderr,
                     "long match %d (%s), tick %lld: %d bullets, step %.2f us, thinking %.2f us\n",
                     number, number < randomMatches ? "seeded keys" : "turn and fire held",
                     static_cast<long long>(i + 1) * sampleTicks, windows[i].bullets,
                     windows[i].stepSeconds * 1e6, windows[i].thinkSeconds * 1e6);
    }
    const double firstCost = first.stepSeconds + first.thinkSeconds;
    const double lastCost = last.stepSeconds + last.thinkSeconds;
    state.counters["first_us"] = firstCost * 1e6;
    state.counters["last_us"] = lastCost * 1e6;
    state.counters["growth"] = firstCost > 0.0 ? lastCost / firstCost : 0.0;
    state.counters["bullets_last"] = last.bullets;
    state.counters["bullets_most"] = most;
    state.counters["step_last_us"] = last.stepSeconds * 1e6;
    state.counters["think_last_us"] = last.thinkSeconds * 1e6;
}

} // namespace

BENCHMARK(LongMatch)->DenseRange(0, matches - 1)->Iterations(1)->Unit(benchmark::kMillisecond);
