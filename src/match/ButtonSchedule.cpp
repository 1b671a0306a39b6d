/*
 * Turns each tick's controls into an ordered list of commands, using one counter per robot and
 * button that survives between ticks. Take moves a held button's counter on by one per call, so it
 * has to run exactly once per tick. Presses go straight to the list, while repeats are noted and
 * added in a second pass.
 */
#include "match/ButtonSchedule.h"

// Sets only the order in which commands are issued; the counters are indexed by the command's own
// value. A command missing here would never be taken.
static const RobotCommand tableOrder[robotCommandCount] = {
    RobotCommand::Faster, RobotCommand::Slower, RobotCommand::Fire, RobotCommand::TurnLeft,
    RobotCommand::TurnRight};

static const int upTicks = -1;

ButtonSchedule::ButtonSchedule()
{
    Clear();
}

void ButtonSchedule::Clear()
{
    for (int robot = 0; robot < playerRobots; robot++)
    {
        for (int button = 0; button < robotCommandCount; button++)
        {
            HeldTicks[robot][button] = upTicks;
        }
    }
}

bool ButtonSchedule::IsHeld(int robot, RobotCommand command) const
{
    return HeldTicks[robot][static_cast<int>(command)] != upTicks;
}

bool ButtonSchedule::RepeatsAt(int ticksSincePress)
{
    const long long sinceFirst = static_cast<long long>(ticksSincePress) - firstRepeatTicks;
    if (sinceFirst < 0)
    {
        return false;
    }
    // Needs its own case: integer division rounds towards zero, so the test below would compare 0
    // with -3 / 5, also 0, and miss the first repeat.
    if (sinceFirst == 0)
    {
        return true;
    }
    // True when the running total of repeats grows at this tick. At 25 ticks sinceFirst is 2, and
    // 6 / 5 = 1 differs from 3 / 5 = 0; the repeats fall at 23, 25, 27, 28, 30 and so on.
    return sinceFirst * repeatsPerCycle / cycleTicks !=
           (sinceFirst - 1) * repeatsPerCycle / cycleTicks;
}

// A button held without a press seen (a source that only reports what is held) is pressed at the
// first tick it is held.
void ButtonSchedule::Take(const TickInput& input, CommandList& due)
{
    bool repeats[playerRobots][robotCommandCount] = {};
    for (int robot = 0; robot < playerRobots; robot++)
    {
        const RobotControls& controls = input.robots[robot];
        for (const RobotCommand command : tableOrder)
        {
            int& ticks = HeldTicks[robot][static_cast<int>(command)];
            const bool held = ::IsHeld(controls, command);
            if (WasPressed(controls, command) || (held && ticks == upTicks))
            {
                const int taps = 1 + controls.moreTaps[static_cast<int>(command)];
                for (int tap = 0; tap < taps; tap++)
                {
                    due.push_back(CommandInput{robot, command});
                }
                // A button pressed and let go within one tick still gives its command but leaves
                // no count behind, so it cannot repeat.
                ticks = held ? 0 : upTicks;
            }
            else if (held)
            {
                ticks++;
                // Past the first repeat the schedule is a cycle: a count kept within it never
                // overflows, however long the button is held.
                if (ticks > firstRepeatTicks + cycleTicks)
                {
                    // 29 becomes 24, which has the same place in the cycle, so a long hold goes
                    // round 24 to 28.
                    ticks -= cycleTicks;
                }
                repeats[robot][static_cast<int>(command)] = RepeatsAt(ticks);
            }
            else
            {
                ticks = upTicks;
            }
        }
    }
    // Runs after all robots are read, so one robot's repeat never comes before another's press.
    for (int robot = 0; robot < playerRobots; robot++)
    {
        for (const RobotCommand command : tableOrder)
        {
            if (repeats[robot][static_cast<int>(command)])
            {
                due.push_back(CommandInput{robot, command});
            }
        }
    }
}
