/*
 * Runs one tick of the level: everything moves first, then contacts are settled in a fixed order.
 */
#include "arena/Arena.h"

#include "arena/BulletList.h"
#include "arena/RobotList.h"

Arena::Arena(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
             double modelScale)
{
    Position = position;
    Place(facing, true, tilt, footprint, modelScale);
}

void Arena::Update(RobotList& robots, BulletList& bullets, MatchEvents& events) const
{
    bullets.UpdateAll();
    robots.UpdateAll();
    // Robots are offered the bullets before walls and pods, and this order is also the order of
    // the events.
    robots.CollideWithBullets(bullets, events);
    Walls.CollideWithBullets(bullets, events);
    Pods.CollideWithBullets(bullets, events);
    Walls.CollideWithRobots(robots, events);
    Pods.CollideWithRobots(robots, events);
}

void Arena::AddWall(const Wall& wall)
{
    Walls.Add(wall);
}

void Arena::AddPod(std::unique_ptr<TransportPod> pod)
{
    Pods.Add(std::move(pod));
}
