/*
 * Steps a match whose robots are idle, driven by a test's taps or run by a computer, and keeps the
 * tallies the tests judge. Taps and computer controls gather in Input; Step adds the held buttons,
 * plays one tick with it and empties it. The pace tallies come from the controls before the match
 * steps, the wall stops from the events after it.
 */
#include "ComputerMatch.h"

#include "match/Level.h"

#include <cmath>

// Ticks after a hit in which a stop may still be its knock-back's doing.
static const long long knockBackTicks = 3;

MatchState PlaceRovers(const Level& level, const Situation& situation)
{
    MatchState state = level.Start;
    // At 90 degrees the cosine is 0 and the negated sine -1, so the rover faces (0, 0, -1).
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
    Computers[robot].reset(new ComputerControls(Play.GetLevel(), robot, level, seed));
}

void ComputerMatch::Queue(int robot, RobotCommand command)
{
    Input.robots[robot].pressed |= ButtonBit(command);
}

void ComputerMatch::Hold(int robot, RobotCommand command)
{
    Held[robot] |= ButtonBit(command);
    // Step repeats only the held bit, so the press itself is queued once here.
    Queue(robot, command);
}

void ComputerMatch::Check(int robot, const TickInput& given)
{
    const RobotControls& mine = given.robots[robot];
    const RobotControls& other = given.robots[1 - robot];
    if (mine.pressed == 0 && mine.held == 0 && other.pressed == 0 && other.held == 0)
    {
        return;
    }
    const long long tick = State().Tick;
    // Clearing the lowest set bit leaves zero only for a single button: 4 & 3 is 0, but 6 & 5 is
    // 4.
    const bool oneButton = mine.pressed != 0 && (mine.pressed & (mine.pressed - 1)) == 0;
    if (!oneButton || mine.held != 0 || other.pressed != 0 || other.held != 0 || given.newMatch ||
        given.pause)
    {
        impossibleCommands++;
    }
    if (LastTick[robot] == tick - 1 && (Last[robot] & mine.pressed) != 0)
    {
        tooFastRepeats++;
    }
    LastTick[robot] = tick;
    Last[robot] = mine.pressed;
    commandsGiven[robot]++;
}

void ComputerMatch::Step()
{
    for (int robot = 0; robot < 2; robot++)
    {
        if (Computers[robot])
        {
            // Filled apart from Input, so Check sees this computer's controls alone, without a
            // test's taps.
            TickInput given;
            Computers[robot]->Give(State(), given);
            Check(robot, given);
            MergeTickInput(Input, given);
        }
    }
    // Taken before the match steps, since a stop during the tick changes the speed.
    bool driving[2];
    for (int robot = 0; robot < 2; robot++)
    {
        driving[robot] = State().Robots.Get(robot).GetSpeed() != 0.0;
    }
    for (int robot = 0; robot < 2; robot++)
    {
        Input.robots[robot].held |= Held[robot];
    }
    const long long tick = State().Tick;
    Play.Step(Input, Events_);
    Input = TickInput();
    // Hits are noted in a loop of their own, so a stop in the same tick is excused whatever the
    // order of events.
    for (const MatchEvent& event : Events_)
    {
        if (event.kind == EventKind::Hit)
        {
            LastHit[event.robot] = tick;
        }
    }
    // A robot at rest that a hit pushes against a wall is stopped too, but it drove nowhere.
    for (const MatchEvent& event : Events_)
    {
        // A hit at tick 50 excuses stops up to tick 53; one at 54 counts. LastHit starts at -100,
        // so even a stop at tick 0 counts.
        if (event.kind == EventKind::RobotStopped && Computers[event.robot] &&
            driving[event.robot] && tick - LastHit[event.robot] > knockBackTicks)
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
    // Equal means both standing or both defeated, so a draw gives -1 as well.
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
