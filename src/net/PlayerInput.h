#pragma once

#include "match/MatchInput.h"

// What one player gives the match in one tick: their rover's five buttons as they were, held or
// pressed, and the two match buttons, pressed since the last tick or not. It is all a keyboard
// can give in a tick, so it is all the other side can: a button acts at most once a tick, however
// often a peer says it was pressed.
struct PlayerInput
{
    RobotControls robot;
    bool newMatch = false;
    bool pause = false;
};

// The bits a rover's buttons use, in held and pressed alike.
const unsigned char allButtons = (1u << robotCommandCount) - 1u;

bool SameInput(const PlayerInput& a, const PlayerInput& b);
// What a player not heard from yet is taken to do in the tick after this one: hold what they
// held, press nothing new. A player who holds a key holds it for many ticks, so this is what the
// next tick mostly is.
PlayerInput PredictedAfter(const PlayerInput& last);
