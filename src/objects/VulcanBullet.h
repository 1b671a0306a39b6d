#pragma once

#include "geometry/Bounds.h"
#include "geometry/Vector3.h"

class Bullet;
class Robot;

// A robot's gun: makes each new bullet at its owner's gun point, flying along the owner's facing.
class VulcanBullet
{
public:
    // The owner is the robot's index among the match's robots.
    VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds, int owner);

    // The owner's own velocity is not added.
    Bullet Fire(const Robot& owner, double speedFactor, double tiltAngle, double modelScale,
                int id) const;

    int GetOwner() const { return Owner; }

private:
    Vector3 BulletFacing;
    Bounds BulletBounds;
    int Owner;
};
