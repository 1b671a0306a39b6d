#pragma once

#include "ai/ComputerLevel.h"

#include <string>

// Rover 2 in the computer's hands, when the command line asks for it. The player drives Rover 1
// with either set of keys; the keys of Rover 2 that a recording plays are left unplayed, since the
// computer gives Rover 2's commands itself, as presses of Rover 2's keys, which a recording keeps
// so that it replays without the computer.

// After the key bindings are final and the GLUT keyboard callbacks are set. A replay that can
// jump back keeps the computer as it was every second, beside its own states.
void StartComputerOpponent(ComputerLevel level, bool replaying);
// Before the commands due at a tick are taken: the computer's command for it, if any.
void ThinkForComputer();
// "Rover 2 - computer, hard", which the display shows for Rover 2; empty when both rovers are
// the players'.
std::string ComputerOpponentLabel();
