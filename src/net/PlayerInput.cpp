/*
 * Compares players' inputs, folds them into a tick's input and predicts the next one.
 */
#include "net/PlayerInput.h"

bool SameInput(const PlayerInput& a, const PlayerInput& b)
{
    return SameControls(a.controls, b.controls) && a.flags == b.flags;
}

void AddPlayerInput(const PlayerInput& input, int robot, TickInput& into)
{
    MergeControls(into.robots[robot], input.controls);
    // Either player's press is enough: the second input added cannot clear the first's.
    into.newMatch = into.newMatch || (input.flags & newMatchFlag) != 0;
}

PlayerInput PredictedAfter(const PlayerInput& last)
{
    PlayerInput next;
    next.controls.held = last.controls.held;
    return next;
}
