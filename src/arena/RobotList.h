#pragma once

#include <vector>

class BulletList;
class Robot;

// The robots in the order added; a robot whose explosion has ended stays, skipped by its flags.
class RobotList
{
public:
    typedef std::vector<Robot*>::const_iterator Iterator;

    RobotList() = default;
    RobotList(const RobotList&) = delete;
    RobotList& operator=(const RobotList&) = delete;

    void Add(Robot* robot);
    void DrawAll();
    void UpdateAll();
    // A robot is never hit by its own bullets, and no longer hit once its explosion has ended.
    void CollideWithBullets(BulletList& bullets);

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }

private:
    std::vector<Robot*> Members;
};
