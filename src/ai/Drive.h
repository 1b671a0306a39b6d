#pragma once

#include "ai/CommandPace.h"
#include "match/MatchInput.h"

// A drive planned ahead: turns and a change of speed, a rest, then the way back to a standstill.
// Each command is due at the first tick the keys' pace allows after the one before, so the whole
// drive can be foreseen, tick by tick, before it is begun.
struct Drive
{
    static const int maxCommands = 64;

    RobotCommand commands[maxCommands];
    long long due[maxCommands];
    int count = 0;
    int next = 0;
    // Goes on whatever bullets it meets.
    bool bold = false;

    bool Active() const { return next < count; }
};

// Puts the rest of the drive off so that its next command is due at that tick.
void Delay(Drive& drive, long long tick);

// From the tick `start` on, with the pace as it stands: the turns (positive to the left), mixed
// with the change of speed from `from` to `to`; `rest` ticks; then back to a speed of 0.
Drive PlanDrive(const CommandPace& pace, long long start, int turns, double from, double to,
                int rest);
