#pragma once

#include "arena/Arena.h"
#include "match/MatchState.h"
#include "objects/VulcanBullet.h"

#include <vector>

// The fixed part of a match, the arena with its walls and pods and each robot's gun, and the
// state every match on it starts from. Built once; the matches played on it only read it.
struct Level
{
    Level(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
          double modelScale)
        : Field(position, facing, tilt, footprint, modelScale)
    {
    }

    Arena Field;
    // By robot index.
    std::vector<VulcanBullet> Guns;
    MatchState Start;
};
