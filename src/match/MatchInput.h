#pragma once

// What a rover's buttons ask of it. Each press, and each repeat of a held button, is one command.
enum class RobotCommand : unsigned char
{
    Faster,
    Slower,
    TurnLeft,
    TurnRight,
    Fire
};

const int robotCommandCount = 5;
// The rovers a tick's input drives: Rover 1 and Rover 2.
const int playerRobots = 2;

// One rover's five buttons as a source saw them over one tick, like a game pad read once a frame:
// which are held at the tick, and which were pressed since the last one. A tap shorter than a
// tick is pressed and not held; a release and a new press within one tick is pressed and held.
struct RobotControls
{
    unsigned char held = 0;
    unsigned char pressed = 0;
    // Taps of a pressed button beyond the first within the tick, by RobotCommand. Only a first
    // version's recording holds them, where every key that came was a command of its own; no
    // live source ever gives more than one press a tick.
    unsigned char moreTaps[robotCommandCount] = {};
};

unsigned char ButtonBit(RobotCommand command);
bool IsHeld(const RobotControls& controls, RobotCommand command);
bool WasPressed(const RobotControls& controls, RobotCommand command);
// A source's edges as they come: a press holds the button and counts as pressed until the tick
// takes it; a release lets go and keeps the press.
void PressButton(RobotControls& controls, RobotCommand command);
void ReleaseButton(RobotControls& controls, RobotCommand command);
// Two sources on one rover: a button is held or pressed when either holds or pressed it.
void MergeControls(RobotControls& into, const RobotControls& from);
bool SameControls(const RobotControls& a, const RobotControls& b);

// Everything one tick asks of a match: each rover's controls and the two match buttons, pressed
// since the last tick or not. The rovers' buttons become commands inside the match, on the
// held-button schedule; the match buttons act once a press, whoever owns the match.
struct TickInput
{
    RobotControls robots[playerRobots];
    bool newMatch = false;
    bool pause = false;
};

void MergeTickInput(TickInput& into, const TickInput& from);
