#pragma once

#include "match/MatchInput.h"

// What one player's controls were at one tick: their rover's buttons, and the match buttons that
// act on both sides.
struct PlayerInput
{
    RobotControls controls;
    unsigned char flags = 0;
};

// F2: the match starts again at this tick's start, before its commands.
const unsigned char newMatchFlag = 1;
// F3: the pause is turned over at this tick's start; a paused tick steps nothing.
const unsigned char pauseFlag = 2;
const unsigned char knownFlags = newMatchFlag | pauseFlag;

bool SameInput(const PlayerInput& a, const PlayerInput& b);
// The player's controls for the robot they drive in the tick's input.
void AddPlayerInput(const PlayerInput& input, int robot, TickInput& into);
