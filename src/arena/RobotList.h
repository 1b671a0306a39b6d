#pragma once

#include "arena/MatchEvent.h"
#include "objects/Robot.h"

#include <vector>

class BulletList;

// The robots in the order added, by value: the list is part of the match state. A robot whose
// explosion has ended stays, skipped by its flags; its place in the list is the index that
// bullets, guns and events name it by.
class RobotList
{
public:
    typedef std::vector<Robot>::const_iterator Iterator;

    void Add(const Robot& robot);
    void UpdateAll();
    // A robot is never hit by its own bullets, and no longer hit once its explosion has ended.
    void CollideWithBullets(BulletList& bullets, MatchEvents& events);

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }
    const Robot& Get(int index) const { return Members[index]; }
    Robot& Get(int index) { return Members[index]; }

private:
    std::vector<Robot> Members;
};
