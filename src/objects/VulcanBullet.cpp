/*
 * Combines the facing, bounds and owner index fixed at construction with the robot's current state
 * into a new bullet.
 */
#include "objects/VulcanBullet.h"

#include "objects/Bullet.h"
#include "objects/Robot.h"

VulcanBullet::VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds, int owner)
    : BulletFacing(bulletFacing), BulletBounds(bulletBounds), Owner(owner)
{
}

Bullet VulcanBullet::Fire(const Robot& owner, double speedFactor, double tiltAngle,
                          double modelScale, int id) const
{
    // A facing of length 2 would double the speed.
    const Vector3 velocity = owner.GetFacing() * speedFactor;
    // BulletFacing stays the same however the robot has turned.
    return Bullet(owner.GetGunPoint(), BulletFacing, tiltAngle, BulletBounds, modelScale, velocity,
                  Owner, id);
}
