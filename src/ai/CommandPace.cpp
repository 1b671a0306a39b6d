/*
 * Spaces commands by the last one: Allows checks it, Give records it.
 */
#include "ai/CommandPace.h"

bool CommandPace::Allows(RobotCommand command, long long tick) const
{
    if (tick <= LastTick)
    {
        return false;
    }
    // Given at tick 10, a command may repeat from 12; a different one may follow at 11.
    return command != Last || tick - LastTick >= repeatTicks;
}

void CommandPace::Give(RobotCommand command, long long tick)
{
    Last = command;
    LastTick = tick;
}
