/*
 * Plans a turn and a change of speed as a list of dated commands, then a rest and the commands
 * that stop the robot again. PlanDrive appends through Append, which asks the pace for each due
 * tick; Delay later shifts what is left.
 */
#include "ai/Drive.h"

#include <cmath>
#include <cstdlib>

static const double speedStep = 0.1;

static int SpeedCommands(double from, double to)
{
    // Rounded, since 0.3 / 0.1 comes out just under 3 in doubles and a cast alone would lose a
    // step.
    return static_cast<int>(std::lround((to - from) / speedStep));
}

static RobotCommand SpeedCommand(int steps)
{
    return steps > 0 ? RobotCommand::Faster : RobotCommand::Slower;
}

// Leaves the tick one past the command, so no two commands share a tick. A full drive drops the
// command without a sign.
static void Append(Drive& drive, RobotCommand command, CommandPace& pace, long long& tick)
{
    if (drive.count == Drive::maxCommands)
    {
        return;
    }
    while (!pace.Allows(command, tick))
    {
        tick++;
    }
    pace.Give(command, tick);
    drive.commands[drive.count] = command;
    drive.due[drive.count] = tick;
    drive.count++;
    tick++;
}

// Turn and speed commands differ, so mixing them gives one every tick where either alone would
// wait for its key to repeat.
Drive PlanDrive(const CommandPace& pace, long long start, int turns, double from, double to,
                int rest)
{
    Drive drive;
    CommandPace planned = pace;
    long long tick = start;
    const RobotCommand turn = turns > 0 ? RobotCommand::TurnLeft : RobotCommand::TurnRight;
    const int out = SpeedCommands(from, to);
    int turnsLeft = std::abs(turns);
    int outLeft = std::abs(out);
    while (turnsLeft > 0 || outLeft > 0)
    {
        if (turnsLeft > 0)
        {
            Append(drive, turn, planned, tick);
            turnsLeft--;
        }
        if (outLeft > 0)
        {
            Append(drive, SpeedCommand(out), planned, tick);
            outLeft--;
        }
    }
    tick += rest;
    const int back = SpeedCommands(to, 0.0);
    for (int i = 0; i < std::abs(back); i++)
    {
        Append(drive, SpeedCommand(back), planned, tick);
    }
    return drive;
}

void Delay(Drive& drive, long long tick)
{
    if (!drive.Active())
    {
        return;
    }
    // One shift for all the remaining commands keeps the gaps between them.
    const long long by = tick - drive.due[drive.next];
    for (int i = drive.next; i < drive.count; i++)
    {
        drive.due[i] += by;
    }
}
