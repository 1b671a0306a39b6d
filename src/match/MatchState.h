#pragma once

#include "arena/BulletList.h"
#include "arena/RobotList.h"
#include "match/ButtonSchedule.h"
#include "match/MatchResult.h"

// Everything that changes while a match is played, as one value: copying it saves the match and
// assigning it back restores it. The level it is played on stays apart and is named by index.
struct MatchState
{
    long long Tick = 0;
    RobotList Robots;
    BulletList Bullets;
    int NextBulletId = 0;
    // The buttons held across ticks and their repeats: a new match keeps them, as the hands on
    // the keys do.
    ButtonSchedule Buttons;
    MatchResult Result;
};
