#pragma once

#include "arena/MatchEvent.h"
#include "objects/TransportPod.h"

#include <memory>
#include <vector>

class BulletList;
class RobotList;

// The transport pods in the order added; part of the fixed level, which owns them here, partners
// and all. They test every bullet and robot whatever its state and leave it to the pod's response
// to ignore the spent ones.
class PodList
{
public:
    void Add(std::unique_ptr<TransportPod> pod);
    void CollideWithBullets(BulletList& bullets, MatchEvents& events) const;
    void CollideWithRobots(RobotList& robots, MatchEvents& events) const;

    int Count() const { return static_cast<int>(Members.size()); }
    const TransportPod& Get(int index) const { return *Members[index]; }

private:
    std::vector<std::unique_ptr<TransportPod>> Members;
};
