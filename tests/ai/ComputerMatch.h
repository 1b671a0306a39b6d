#pragma once

#include "ai/ComputerControls.h"
#include "ai/ComputerLevel.h"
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
// step it: each computer hands its controls through the same seam as the game's. On every tick it
// checks what no player at the keys could do, and counts what the tests judge by.
class ComputerMatch
{
public:
    ComputerMatch(const Level& level, const MatchState& start);

    void GiveToComputer(int robot, ComputerLevel level, unsigned seed);
    // A tap of a player at the keys, for the next tick.
    void Queue(int robot, RobotCommand command);
    // A key pressed in the next tick and held from then on.
    void Hold(int robot, RobotCommand command);
    // One tick: each computer gives its controls, then the match steps.
    void Step();
    // Steps until a robot is defeated or the limit is reached; the ticks stepped.
    long long PlayUntilDefeat(long long limit);

    const MatchState& State() const { return Play.GetState(); }
    const MatchEvents& Events() const { return Events_; }
    // The robot left standing when the other is defeated, -1 while both stand.
    int Winner() const;
    bool Defeated(int robot) const;

    // Controls beyond the keys' pace: a second button in one tick, a button held rather than
    // tapped, or a button of the other rover.
    int impossibleCommands = 0;
    // The same button again in the very next tick, faster than a held key repeats.
    int tooFastRepeats = 0;
    // A computer's robot run into a wall or pod, unless a hit's knock-back had just pushed it.
    int wallStops[2] = {0, 0};
    long long commandsGiven[2] = {0, 0};

private:
    void Check(int robot, const TickInput& given);

    Match Play;
    std::unique_ptr<ComputerControls> Computers[2];
    TickInput Input;
    unsigned char Held[2] = {0, 0};
    long long LastHit[2] = {-100, -100};
    MatchEvents Events_;
    long long LastTick[2] = {-10, -10};
    unsigned char Last[2] = {0, 0};
};
