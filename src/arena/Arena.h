#pragma once

#include "arena/MatchEvent.h"
#include "arena/PodList.h"
#include "arena/WallList.h"
#include "objects/SceneObject.h"

class BulletList;
class RobotList;

// The fixed level: the floor it stands for and the walls and pods standing on it. It decides who
// is tested against whom; the robots and bullets it moves belong to the match, so the level never
// changes while one is played.
class Arena : public SceneObject
{
public:
    Arena(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
          double modelScale);

    // Moves everything, then hands each contact to the object that receives it, reporting what
    // happened in the order it happened.
    void Update(RobotList& robots, BulletList& bullets, MatchEvents& events) const;
    void AddWall(const Wall& wall);
    void AddPod(std::unique_ptr<TransportPod> pod);

    const PodList& GetPods() const { return Pods; }
    const WallList& GetWalls() const { return Walls; }

private:
    PodList Pods;
    WallList Walls;
};
