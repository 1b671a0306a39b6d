#include "net/PlayerInput.h"

bool SameInput(const PlayerInput& a, const PlayerInput& b)
{
    return SameControls(a.robot, b.robot) && a.newMatch == b.newMatch && a.pause == b.pause;
}

PlayerInput PredictedAfter(const PlayerInput& last)
{
    PlayerInput next;
    next.robot.held = last.robot.held;
    return next;
}
