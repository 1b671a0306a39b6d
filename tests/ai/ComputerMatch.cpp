#include "ComputerMatch.h"

#include "match/Level.h"

#include <cmath>

MatchState PlaceRovers(const Level& level, const Situation& situation)
{
    MatchState state = level.Start;
    const double radians = 3.14159265358979323846 / 180.0;
    struct Place
    {
        double x, z, angle;
    };
    const Place places[] = {{situation.rover1X, situation.rover1Z, situation.rover1Angle},
                            {situation.rover2X, situation.rover2Z, situation.rover2Angle}};
    for (int robot = 0; robot < 2; robot++)
    {
        Robot& placed = state.Robots.Get(robot);
        const Place& place = places[robot];
        placed.SetPosition(Vector3(place.x, placed.GetPosition().y, place.z));
        // The gun point follows the facing, and is set from it.
        placed.SetFacing(
            Vector3(std::cos(place.angle * radians), 0.0, -std::sin(place.angle * radians)), true);
    }
    state.Robots.Get(0).SetSpeed(situation.rover1Speed);
    return state;
}

ComputerMatch::ComputerMatch(const Level& level, const MatchState& start) : Play(level)
{
    Play.Restore(start);
}

void ComputerMatch::GiveToComputer(int robot, ComputerLevel level, unsigned seed)
{
    Computers[robot].reset(new ComputerPlayer(Play.GetLevel(), robot, level, seed));
}

void ComputerMatch::Queue(int robot, RobotCommand command)
{
    Input.commands.push_back(CommandInput{robot, command});
}

void ComputerMatch::Check(int robot, RobotCommand command)
{
    const long long tick = State().Tick;
    const int value = static_cast<int>(command);
    if (value < static_cast<int>(RobotCommand::Faster) ||
        value > static_cast<int>(RobotCommand::Fire) || LastTick[robot] == tick)
    {
        impossibleCommands++;
    }
    if (LastTick[robot] == tick - 1 && Last[robot] == command)
    {
        tooFastRepeats++;
    }
    LastTick[robot] = tick;
    Last[robot] = command;
    commandsGiven[robot]++;
}

void ComputerMatch::Step()
{
    for (int robot = 0; robot < 2; robot++)
    {
        RobotCommand command;
        if (Computers[robot] && Computers[robot]->Think(State(), command))
        {
            Check(robot, command);
            Queue(robot, command);
        }
    }
    bool driving[2];
    for (int robot = 0; robot < 2; robot++)
    {
        driving[robot] = State().Robots.Get(robot).GetSpeed() != 0.0;
    }
    Play.Step(Input, Events_);
    Input.commands.clear();
    // A robot at rest that a hit pushes against a wall is stopped too, but it drove nowhere.
    for (const MatchEvent& event : Events_)
    {
        if (event.kind == EventKind::RobotStopped && Computers[event.robot] && driving[event.robot])
        {
            wallStops[event.robot]++;
        }
    }
}

bool ComputerMatch::Defeated(int robot) const
{
    return State().Robots.Get(robot).GetHitPoints() <= 0;
}

int ComputerMatch::Winner() const
{
    if (Defeated(0) == Defeated(1))
    {
        return -1;
    }
    return Defeated(0) ? 1 : 0;
}

long long ComputerMatch::PlayUntilDefeat(long long limit)
{
    long long ticks = 0;
    while (ticks < limit && !Defeated(0) && !Defeated(1))
    {
        Step();
        ticks++;
    }
    return ticks;
}
