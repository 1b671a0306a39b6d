#pragma once

#include "match/MatchInput.h"

#include <vector>

struct CommandInput
{
    int robot;
    RobotCommand command;
};

typedef std::vector<CommandInput> CommandList;

// How held buttons become commands: once at the tick a button is first seen pressed, then, while
// it stays held, on the game's own repeat schedule, counted in ticks. Every button repeats on its
// own, so two players holding buttons at once never cancel each other's, and a button acts once a
// tick however often it was pressed (but for a first version recording's taps, each its own). A
// plain value: it is saved and restored with the match it feeds.
class ButtonSchedule
{
public:
    // The first repeat comes this many ticks after the press (about 600 ms), then three repeats
    // every five ticks (about 23 a second).
    static const int firstRepeatTicks = 23;
    static const int repeatsPerCycle = 3;
    static const int cycleTicks = 5;

    ButtonSchedule();

    // The commands due at this tick, in order: the presses, then the repeats, each by rover and in
    // the binding table's order of the buttons (faster, slower, fire, left, right), the order
    // recordings have always been played in.
    void Take(const TickInput& input, CommandList& due);
    // Every button up, as though nothing had ever been pressed.
    void Clear();
    bool IsHeld(int robot, RobotCommand command) const;

    // Whether a button held since its press this many ticks ago repeats now.
    static bool RepeatsAt(int ticksSincePress);

private:
    // Ticks since each held button's press; -1 for a button that is up.
    int HeldTicks[playerRobots][robotCommandCount];
};
