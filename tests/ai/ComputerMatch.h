#pragma once

#include "ai/ComputerLevel.h"
#include "ai/ComputerPlayer.h"
#include "arena/MatchEvent.h"
#include "match/Match.h"
#include "match/MatchState.h"

#include <memory>

struct Level;
class Vector3;

// Where the two rovers stand when a test match starts, and Rover 1's speed then.
struct Situation
{
    const char* name;
    double rover1X, rover1Z, rover1Angle;
    double rover2X, rover2Z, rover2Angle;
    double rover1Speed;
};

// The level's start with the rovers placed as the situation says; angles in degrees from +x,
// turning towards -z as the keys' left turn does.
MatchState PlaceRovers(const Level& level, const Situation& situation);

// A match stepped without drawing, each robot idle or in a computer's hands, as the game would
// step it. On every tick it checks what no player at the keys could do, and counts what the tests
// judge by.
class ComputerMatch
{
public:
    ComputerMatch(const Level& level, const MatchState& start);

    void GiveToComputer(int robot, ComputerLevel level, unsigned seed);
    // A command of a player at the keys, queued for the next tick after the computers'.
    void Queue(int robot, RobotCommand command);
    // One tick: each computer thinks, then the match steps.
    void Step();
    // Steps until a robot is defeated or the limit is reached; the ticks stepped.
    long long PlayUntilDefeat(long long limit);

    const MatchState& State() const { return Play.GetState(); }
    const MatchEvents& Events() const { return Events_; }
    // The robot left standing when the other is defeated, -1 while both stand.
    int Winner() const;
    bool Defeated(int robot) const;

    // Commands a key could not have given: a second in one tick, or one the keys have not.
    int impossibleCommands = 0;
    // The same command again in the very next tick, faster than a held key repeats.
    int tooFastRepeats = 0;
    // A computer's robot run into a wall or pod.
    int wallStops[2] = {0, 0};
    long long commandsGiven[2] = {0, 0};

private:
    void Check(int robot, RobotCommand command);

    Match Play;
    std::unique_ptr<ComputerPlayer> Computers[2];
    TickInput Input;
    MatchEvents Events_;
    long long LastTick[2] = {-10, -10};
    RobotCommand Last[2] = {RobotCommand::Fire, RobotCommand::Fire};
};
