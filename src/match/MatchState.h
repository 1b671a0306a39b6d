#pragma once

#include "arena/BulletList.h"
#include "arena/RobotList.h"

// Everything that changes while a match is played, as one value: copying it saves the match and
// assigning it back restores it. The level it is played on stays apart and is named by index.
struct MatchState
{
    long long Tick = 0;
    RobotList Robots;
    BulletList Bullets;
    int NextBulletId = 0;
};
