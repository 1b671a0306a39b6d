#pragma once

#include "ai/CommandPace.h"
#include "ai/ComputerLevel.h"
#include "ai/Drive.h"
#include "ai/Forecast.h"
#include "ai/IncomingFire.h"
#include "ai/Random.h"
#include "match/MatchInput.h"
#include "objects/Robot.h"

#include <vector>

struct Level;
struct MatchState;

// A robot in the computer's hands. Each tick it reads the match as a player sees it (both
// rovers, the bullets in flight, the level's walls and pods) and gives at most one command, at the
// pace of the keys; it never changes the match itself. It aims through the pods, leading a moving
// target, gets out of the way of the bullets coming at it, and keeps off the walls.
//
// Its choices follow from the states it is shown and its seed alone, so the same match gives the
// same commands. A plain value: a copy carries on exactly as the original would.
class ComputerPlayer
{
public:
    static const unsigned defaultSeed = 1;

    // The level must outlive the player; robot is the index of the robot it drives.
    ComputerPlayer(const Level& level, int robot, ComputerLevel skill, unsigned seed = defaultSeed);

    // The command for the step from this state, if any. Called once for every tick, in order.
    bool Think(const MatchState& state, RobotCommand& command);

    int GetRobot() const { return Me; }
    ComputerLevel GetLevel() const { return Strength; }

private:
    void Remember(const Robot& target, long long tick);
    // The target as it was a reaction time ago, driven on to now as it was driving then.
    Robot SeenTarget(long long tick) const;
    bool Choose(const MatchState& state, const Robot& me, long long tick, RobotCommand& command);

    // Getting out of the way, and coming to rest.
    bool FollowDrive(const Robot& me, long long tick, RobotCommand& command);
    void KeepClear(const Robot& me, long long tick);
    int DriveCost(const Robot& me, const Drive& drive, long long tick) const;
    void SearchDrive(const Robot& me, long long tick, int costToBeat);

    // Aiming.
    Bullet BelievedShot(const Robot& shooter) const;
    int TicksToHit(const Robot& shooter, const Robot& target);
    int TurnedTicksToHit(const Robot& me, const Robot& target, int turns);
    void Scan(const Robot& me, const Robot& target, long long tick);
    void Roam(const Robot& me, long long tick);
    void Patrol(const Robot& me, long long tick);
    bool ClearDrive(const Robot& me, long long tick, double side, double speed, int rest);
    // What is left of the drive, from this tick on.
    bool StaysClear(const Robot& me, const Drive& drive, long long tick) const;
    void NewAimError();

    const Level* Field;
    int Me;
    int Other;
    ComputerLevel Strength;
    Forecast Foresight;
    IncomingFire Incoming;
    Random Dice;
    CommandPace Pace;
    Drive Plan;

    // The target at each of the last ticks, by tick modulo the size.
    std::vector<Robot> History;
    long long FirstRemembered;

    double AimError;
    // Turns still to make to the heading the last scan chose; positive to the left.
    int AimTurns;
    bool Scanning;
    int ScanStep;
    int ScanBestTurns;
    int ScanBestTicks;
    // The side a scan tries first, so that two seeds may settle on different headings.
    int ScanSide;
    long long NextScan;
    bool WasOnTarget;
    long long NextFire;
    long long LastShot;
    // The way the next leg of the patrol goes along the facing: 1 forward, -1 back.
    double PatrolSide;
};
