#pragma once

#include "geometry/Bounds.h"
#include "geometry/Vector3.h"

class Bullet;
class ObjList;
class Robot;

// A robot's gun: holds the bullet and explosion models and makes each new bullet at its owner's
// gun point, flying along the owner's facing.
class VulcanBullet
{
public:
    // Both models are shared with every bullet the gun fires and never released.
    VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds,
                 const ObjList* bulletModel, const ObjList* explosionModel, Robot* owner);

    VulcanBullet(const VulcanBullet&) = delete;
    VulcanBullet& operator=(const VulcanBullet&) = delete;

    // The caller hands the new bullet to the arena. The owner's own velocity is not added, and a
    // gun whose robot is gone still fires from its last gun point.
    Bullet* Fire(double speedFactor, double tiltAngle, double modelScale);

    Robot* GetOwner() const { return Owner; }

private:
    Vector3 BulletFacing;
    Bounds BulletBounds;
    const ObjList* VulcanBulletObjList;
    const ObjList* VulcanBulletExplosionObjList;
    Robot* Owner; // not owned
};
