#pragma once

#include "match/MatchInput.h"

// What one player gives the match in one tick: their rover's five buttons as they were, held or
// pressed, and the two match buttons, pressed since the last tick or not. It is all a keyboard
// can give in a tick, so it is all the other side can: a button acts at most once a tick, however
// often a peer says it was pressed.
struct PlayerInput
{
    RobotControls controls;
    unsigned char flags = 0;
};

// F2: the match starts again at this tick's start, before its buttons act.
const unsigned char newMatchFlag = 1;
// F3: the pause is turned over at this tick's start; a paused tick steps nothing.
const unsigned char pauseFlag = 2;
const unsigned char knownFlags = newMatchFlag | pauseFlag;
// The bits a rover's buttons use, in held and pressed alike.
const unsigned char allButtons = (1u << robotCommandCount) - 1u;

bool SameInput(const PlayerInput& a, const PlayerInput& b);
// The player's controls for the robot they drive in the tick's input.
void AddPlayerInput(const PlayerInput& input, int robot, TickInput& into);
// What a player not heard from yet is taken to do in the tick after this one: hold what they
// held, press nothing new. A player who holds a key holds it for many ticks, so this is what the
// next tick mostly is.
PlayerInput PredictedAfter(const PlayerInput& last);
