#pragma once

#include "match/MatchInput.h"

// More commands than this in one tick are dropped: at the keyboard's repeat rate a player makes
// one or two a tick, and the bound keeps every packet's size fixed.
const int maxCommandsPerTick = 15;

// What one player asked of the match in one tick: their rover's commands in the order the keys
// came, and the match keys that act on both sides.
struct PlayerInput
{
    unsigned char count = 0;
    unsigned char flags = 0;
    RobotCommand commands[maxCommandsPerTick] = {};
};

// F2: the match starts again at this tick's start, before its commands.
const unsigned char newMatchFlag = 1;
// F3: the pause is turned over at this tick's start; a paused tick steps nothing.
const unsigned char pauseFlag = 2;
const unsigned char knownFlags = newMatchFlag | pauseFlag;

bool SameInput(const PlayerInput& a, const PlayerInput& b);
// False, and nothing added, once the tick holds maxCommandsPerTick.
bool AddCommand(PlayerInput& input, RobotCommand command);
// Appends the input's commands for robot to the tick's, after those already there.
void AppendCommands(const PlayerInput& input, int robot, TickInput& into);
