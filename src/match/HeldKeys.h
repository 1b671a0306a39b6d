#pragma once

#include <vector>

// Which of the binding table's commands are held down, and when each runs: once on the press,
// then, while it is held, on the game's own repeat schedule, counted in ticks. The X server
// repeats only the key pressed last, so two players holding keys at once would cancel each
// other's; here every key repeats on its own, and pressing or releasing one changes no other.
// A plain value: it is saved and restored with the match it feeds.
class HeldKeys
{
public:
    // The first repeat comes this many ticks after the press (about 600 ms), then three repeats
    // every five ticks (about 23 a second).
    static const int firstRepeatTicks = 23;
    static const int repeatsPerCycle = 3;
    static const int cycleTicks = 5;

    // A press that comes while the command is already held changes nothing.
    void Press(int command, long long tick);
    // Stops the command's repeats at once; a press not yet run still runs.
    void Release(int command);
    // The command runs once at the next tick and is not held.
    void Tap(int command);
    // Every held command released, none waiting.
    void Clear();
    bool IsHeld(int command) const;

    // The commands due at the tick, in order: presses and taps as they came, then the repeats in
    // command order. Once per tick, with ticks in increasing order.
    void TakeDue(long long tick, std::vector<int>& commands);

private:
    struct Held
    {
        int command;
        long long pressTick;
    };

    static bool RepeatsAt(long long pressTick, long long tick);

    std::vector<Held> Down;
    std::vector<int> Waiting;
};
