#pragma once

#include <vector>

class BulletList;
class RobotList;
class TransportPod;

// The transport pods in the order added. They test every bullet and robot whatever its state and
// leave it to the pod's response to ignore the spent ones.
class PodList
{
public:
    typedef std::vector<TransportPod*>::const_iterator Iterator;

    PodList() = default;
    PodList(const PodList&) = delete;
    PodList& operator=(const PodList&) = delete;

    void Add(TransportPod* pod);
    void DrawAll();
    void CollideWithBullets(BulletList& bullets);
    void CollideWithRobots(RobotList& robots);

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }

private:
    std::vector<TransportPod*> Members;
};
