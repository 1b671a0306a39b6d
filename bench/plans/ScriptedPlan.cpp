/*
 * Plays a plan of key presses tick by tick. When the round number changes, Give has the whole
 * round laid out at once, as a list of taps in tick order and at most one set of held buttons with
 * its first tick. After that each call only reads these off, so ticks must rise within a round.
 */
#include "ScriptedPlan.h"

#include "match/RobotControl.h"
#include "match/Tick.h"

// Indexed by PlanKind, so the order must follow the enum's.
static const char* const planNames[] = {
    "four left turns, hold fire",  "the same, nudging forward and back",
    "four right turns, hold fire", "alternate pods every 1.5 s",
    "spin while holding fire",     "random taps every 0.15 s",
};

// A person needs a moment to begin and a little while between two taps of one key.
static const int mostStartTicks = 20;
static const int tapGapTicks = 5;
static const int aimTurns = 4;
static const long long podSwitchTicks = 3 * ticksPerSecond / 2;
static const long long nudgeTicks = ticksPerSecond;
static const long long randomTapTicks = 6;
// Long enough for any match the bench plays.
static const long long scriptTicks = 300 * ticksPerSecond;

const char* PlanName(PlanKind kind)
{
    return planNames[static_cast<int>(kind)];
}

ScriptedPlan::ScriptedPlan(PlanKind kind, unsigned seed) : Kind(kind), Dice(seed * 2654435761u + 7)
{
}

void ScriptedPlan::Begin(long long tick)
{
    // A delay of 0 to 19 ticks, drawn afresh each round because Dice runs on.
    Start = tick + static_cast<long long>(Dice.Next() % mostStartTicks);
    Taps.clear();
    NextTap = 0;
    HoldFrom = -1;
    HeldButtons = 0;
    Script(Start);
}

void ScriptedPlan::Script(long long start)
{
    long long at = start;
    // Leaves at one gap past the last tap: four turns from tick 100 fall on 100, 105, 110 and 115,
    // and at becomes 120.
    const auto turns = [&](RobotCommand turn, int count)
    {
        for (int i = 0; i < count; i++)
        {
            Taps.push_back({at, turn});
            at += tapGapTicks;
        }
    };
    const unsigned char fire = ButtonBit(RobotCommand::Fire);
    switch (Kind)
    {
    case PlanKind::FourLeftTurnsHoldFire:
    case PlanKind::FourLeftTurnsNudging:
    case PlanKind::FourRightTurnsHoldFire:
        turns(Kind == PlanKind::FourRightTurnsHoldFire ? RobotCommand::TurnRight
                                                       : RobotCommand::TurnLeft,
              aimTurns);
        HoldFrom = at;
        HeldButtons = fire;
        if (Kind == PlanKind::FourLeftTurnsNudging)
        {
            // Faster and Slower alternate nudgeTicks apart, which keeps Taps in order.
            for (long long t = at + nudgeTicks; t < start + scriptTicks; t += 2 * nudgeTicks)
            {
                Taps.push_back({t, RobotCommand::Faster});
                Taps.push_back({t + nudgeTicks, RobotCommand::Slower});
            }
        }
        break;
    case PlanKind::AlternatePods:
        turns(RobotCommand::TurnLeft, aimTurns);
        HoldFrom = start;
        HeldButtons = fire;
        // Eight taps undo four turns one way and make four the other; the wait is added to the 40
        // ticks they take.
        for (int side = 0; at < start + scriptTicks; side = 1 - side)
        {
            at += podSwitchTicks;
            turns(side == 0 ? RobotCommand::TurnRight : RobotCommand::TurnLeft, 2 * aimTurns);
        }
        break;
    case PlanKind::SpinHoldingFire:
        HoldFrom = start;
        HeldButtons = fire | ButtonBit(RobotCommand::TurnLeft);
        break;
    case PlanKind::RandomTaps:
        for (long long t = start; t < start + scriptTicks; t += randomTapTicks)
        {
            Taps.push_back({t, static_cast<RobotCommand>(Dice.Next() % robotCommandCount)});
        }
        break;
    }
}

RobotControls ScriptedPlan::Give(long long tick, int round)
{
    // Round starts at 0, so the first nonzero number begins the plan.
    if (round != Round)
    {
        Round = round;
        Begin(tick);
    }
    RobotControls controls;
    if (HoldFrom >= 0 && tick >= HoldFrom)
    {
        controls.held = HeldButtons;
        // A held key counts as pressed only on its first tick.
        if (tick == HoldFrom)
        {
            controls.pressed = HeldButtons;
        }
    }
    // Taps due together merge into one set of bits, beside those of a hold beginning now.
    while (NextTap < Taps.size() && Taps[NextTap].tick <= tick)
    {
        controls.pressed |= ButtonBit(Taps[NextTap].command);
        NextTap++;
    }
    return controls;
}
