#pragma once

#include <vector>

class BulletList;
class RobotList;
class Wall;

// The walls in the order added. They test every bullet and robot whatever its state and
// leave it to the wall's response to ignore the spent ones.
class WallList
{
public:
    typedef std::vector<Wall*>::const_iterator Iterator;

    WallList() = default;
    WallList(const WallList&) = delete;
    WallList& operator=(const WallList&) = delete;

    void Add(Wall* wall);
    void DrawAll();
    void CollideWithBullets(BulletList& bullets);
    void CollideWithRobots(RobotList& robots);

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }

private:
    std::vector<Wall*> Members;
};
