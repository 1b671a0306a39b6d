/*
 * Keeps two lists: the held commands with the tick of their press, sorted and without duplicates,
 * and the commands waiting to run once. Pressing fills both, tapping only the second, and TakeDue
 * empties the second before it works out repeats from the first.
 */
#include "match/HeldKeys.h"

#include <algorithm>

void HeldKeys::Press(int command, long long tick)
{
    // Keeps the first press tick, so a repeated press report neither restarts the delay nor runs
    // the command again.
    if (IsHeld(command))
    {
        return;
    }
    Held held = {command, tick};
    // Kept in command order, so the repeats of a tick come in the same order however the keys
    // were pressed.
    std::vector<Held>::iterator at = Down.begin();
    while (at != Down.end() && at->command < command)
    {
        ++at;
    }
    Down.insert(at, held);
    // Queued apart from the held list, so a key released before the next TakeDue still runs once.
    Waiting.push_back(command);
}

void HeldKeys::Release(int command)
{
    for (std::vector<Held>::iterator at = Down.begin(); at != Down.end(); ++at)
    {
        if (at->command == command)
        {
            Down.erase(at);
            return;
        }
    }
}

void HeldKeys::Tap(int command)
{
    Waiting.push_back(command);
}

void HeldKeys::Clear()
{
    Down.clear();
    Waiting.clear();
}

bool HeldKeys::IsHeld(int command) const
{
    for (const Held& held : Down)
    {
        if (held.command == command)
        {
            return true;
        }
    }
    return false;
}

bool HeldKeys::RepeatsAt(long long pressTick, long long tick)
{
    const long long sinceFirst = tick - pressTick - firstRepeatTicks;
    if (sinceFirst < 0)
    {
        return false;
    }
    if (sinceFirst == 0)
    {
        return true;
    }
    // Finds the ticks where the whole number of repeats steps up: a press at tick 100 repeats at
    // 123, 125, 127, 128 and 130.
    return sinceFirst * repeatsPerCycle / cycleTicks !=
           (sinceFirst - 1) * repeatsPerCycle / cycleTicks;
}

void HeldKeys::TakeDue(long long tick, std::vector<int>& commands)
{
    commands.insert(commands.end(), Waiting.begin(), Waiting.end());
    Waiting.clear();
    for (const Held& held : Down)
    {
        // Worked out from the press tick alone, so a tick that is not asked for loses its repeat.
        if (RepeatsAt(held.pressTick, tick))
        {
            commands.push_back(held.command);
        }
    }
}
