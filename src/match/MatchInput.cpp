/*
 * Keeps a rover's buttons as bits of two bytes, held and pressed, and joins what several sources
 * saw into one tick's input. Single buttons are tested and changed through ButtonBit, while
 * merging is an OR of whole bytes, so the order of the sources makes no difference.
 */
#include "match/MatchInput.h"

unsigned char ButtonBit(RobotCommand command)
{
    // Faster is bit 1 and Fire is 16; a ninth command would be cut to 0 by the cast.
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
    for (int button = 0; button < robotCommandCount; button++)
    {
        // Added as int, so 200 and 100 make 300 and are stored as 255 instead of wrapping to 44.
        const int taps = into.moreTaps[button] + from.moreTaps[button];
        into.moreTaps[button] = static_cast<unsigned char>(taps < 255 ? taps : 255);
    }
}

bool SameControls(const RobotControls& a, const RobotControls& b)
{
    for (int button = 0; button < robotCommandCount; button++)
    {
        if (a.moreTaps[button] != b.moreTaps[button])
        {
            return false;
        }
    }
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
