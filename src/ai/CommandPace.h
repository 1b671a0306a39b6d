#pragma once

#include "match/MatchInput.h"

// The pace of a player at the keys: at most one command a tick, and the same command never in
// two ticks running, a little less often than a held key repeats it (three times in five ticks).
class CommandPace
{
public:
    // Ticks from one command to the same command again.
    static const int repeatTicks = 2;

    bool Allows(RobotCommand command, long long tick) const;
    void Give(RobotCommand command, long long tick);

private:
    long long LastTick = -repeatTicks;
    RobotCommand Last = RobotCommand::Fire;
};
