#include "objects/VulcanBullet.h"

#include "objects/Bullet.h"
#include "objects/Robot.h"

VulcanBullet::VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds,
                           const ObjList* bulletModel, const ObjList* explosionModel, Robot* owner)
    : BulletFacing(bulletFacing), BulletBounds(bulletBounds), VulcanBulletObjList(bulletModel),
      VulcanBulletExplosionObjList(explosionModel), Owner(owner)
{
}

Bullet* VulcanBullet::Fire(double speedFactor, double tiltAngle, double modelScale)
{
    const Vector3 velocity = Owner->GetFacing() * speedFactor;
    return new Bullet(Owner->GetGunPoint(), BulletFacing, tiltAngle, BulletBounds,
                      VulcanBulletObjList, VulcanBulletExplosionObjList, modelScale, velocity,
                      Owner);
}
