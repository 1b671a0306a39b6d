#pragma once

#include "ai/Random.h"
#include "match/MatchInput.h"

#include <vector>

// The plans people were seen to play against the computer, as a player at the keyboard plays
// them on Rover 1: taps and held keys at a person's pace, begun again at each round's start.
enum class PlanKind
{
    FourLeftTurnsHoldFire,
    FourLeftTurnsNudging,
    FourRightTurnsHoldFire,
    AlternatePods,
    SpinHoldingFire,
    RandomTaps
};

const int planCount = 6;
const char* PlanName(PlanKind kind);

class ScriptedPlan
{
public:
    // The seed sets how long the player takes to start and, for the random taps, which keys.
    ScriptedPlan(PlanKind kind, unsigned seed);

    // Rover 1's buttons for the tick; a new round starts the plan again.
    RobotControls Give(long long tick, int round);

private:
    struct Tap
    {
        long long tick;
        RobotCommand command;
    };

    void Begin(long long tick);
    void Script(long long start);

    PlanKind Kind;
    Random Dice;
    int Round = 0;
    long long Start = 0;
    std::vector<Tap> Taps;
    std::size_t NextTap = 0;
    // Held from Start + HoldFrom on, when HoldFrom >= 0.
    long long HoldFrom = -1;
    unsigned char HeldButtons = 0;
};
