#pragma once

#include "arena/BulletList.h"
#include "arena/RobotList.h"
#include "match/ButtonSchedule.h"
#include "match/MatchResult.h"
#include "match/MatchRules.h"

// Where a match of several rounds stands. A match of one round leaves it as it starts.
struct RoundState
{
    // Rounds won, by robot index.
    int wins[2] = {0, 0};
    // The round being played or just decided, from 1.
    int number = 1;
    // The round's own result, from its first defeat, and the tick that decided it.
    MatchResult result;
    long long decidedAt = -1;
    // Ticks left before the next round begins, once this one is decided and the match is not.
    int countdown = 0;
};

// A rover's last shots, for the limit on its bullets in flight: a bullet can keep flying from pod
// to pod for ever, and must not take the gun with it.
struct ShotRecord
{
    int bullet = -1;
    long long tick = 0;
};

struct RecentShots
{
    ShotRecord shots[mostShots];
    int next = 0;
};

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
    // The match's result: a match of rounds is decided with its last round.
    MatchResult Result;
    RoundState Round;
    RecentShots Fired[playerRobots];
};
