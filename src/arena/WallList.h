#pragma once

#include "arena/MatchEvent.h"
#include "objects/Wall.h"

#include <vector>

class BulletList;
class RobotList;

// The walls in the order added; part of the fixed level. They test every bullet and robot
// whatever its state and leave it to the wall's response to ignore the spent ones.
class WallList
{
public:
    typedef std::vector<Wall>::const_iterator Iterator;

    void Add(const Wall& wall);
    void CollideWithBullets(BulletList& bullets, MatchEvents& events) const;
    void CollideWithRobots(RobotList& robots, MatchEvents& events) const;

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }
    const Wall& Get(int index) const { return Members[index]; }

private:
    std::vector<Wall> Members;
};
