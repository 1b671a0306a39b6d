#pragma once

#include "geometry/Vector3.h"

#include <vector>

// What a step did, in the order it happened. The display, the sound and the console learn of the
// match from these alone, so none of them has to watch the state change.
enum class EventKind
{
    Shot,         // robot fired bullet; where: its gun point
    Bounce,       // bullet bounced off wall; where: the bullet
    WallStop,     // bullet stopped by wall (its second wall contact), or by a pod it reached with
                  // no trips left (wall -1, pod set); where: the bullet
    Hit,          // bullet hit robot; where: the robot after its knock-back
    Defeat,       // that hit left robot at or below zero hit points; where: the robot
    Transport,    // bullet entered pod and came out at its partner; where: entry, to: exit
    RobotStopped, // robot stopped by wall or pod; where: the robot
    BulletSpent,  // bullet's explosion ended; it is gone from the match
    RobotGone     // robot's explosion ended; it is out of the match
};

struct MatchEvent
{
    EventKind kind;
    // The robot it concerns: the shooter, the one hit, defeated, stopped or gone, or the owner of
    // the bullet; an index into the match's robots.
    int robot;
    // The bullet's id, unique within a match; -1 when no bullet is concerned.
    int bullet;
    // The level's wall or pod by index, -1 when none.
    int wall;
    int pod;
    Vector3 where;
    Vector3 to;
};

typedef std::vector<MatchEvent> MatchEvents;
