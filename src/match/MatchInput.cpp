#include "match/MatchInput.h"

unsigned char ButtonBit(RobotCommand command)
{
    return static_cast<unsigned char>(1u << static_cast<unsigned>(command));
}

bool IsHeld(const RobotControls& controls, RobotCommand command)
{
    return (controls.held & ButtonBit(command)) != 0;
}

bool WasPressed(const RobotControls& controls, RobotCommand command)
{
    return (controls.pressed & ButtonBit(command)) != 0;
}

void PressButton(RobotControls& controls, RobotCommand command)
{
    controls.held |= ButtonBit(command);
    controls.pressed |= ButtonBit(command);
}

void ReleaseButton(RobotControls& controls, RobotCommand command)
{
    controls.held &= static_cast<unsigned char>(~ButtonBit(command));
}

void MergeControls(RobotControls& into, const RobotControls& from)
{
    into.held |= from.held;
    into.pressed |= from.pressed;
}

bool SameControls(const RobotControls& a, const RobotControls& b)
{
    return a.held == b.held && a.pressed == b.pressed;
}

void MergeTickInput(TickInput& into, const TickInput& from)
{
    for (int robot = 0; robot < playerRobots; robot++)
    {
        MergeControls(into.robots[robot], from.robots[robot]);
    }
    into.newMatch = into.newMatch || from.newMatch;
    into.pause = into.pause || from.pause;
}
