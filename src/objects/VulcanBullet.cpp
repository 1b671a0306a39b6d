#include "objects/VulcanBullet.h"

#include "app/Scene.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"

#include <cstdio>
#include <cstdlib>

VulcanBullet::VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds,
                           const char* bulletFile, const char* explosionFile,
                           Material* bulletMaterial, Material* explosionMaterial, Robot* owner)
    : BulletFacing(bulletFacing), BulletBounds(bulletBounds), VulcanBulletObjList(nullptr),
      VulcanBulletExplosionObjList(nullptr), Owner(nullptr)
{
    LoadModel(bulletFile, explosionFile, bulletMaterial, explosionMaterial);
    Owner = owner;
}

void VulcanBullet::LoadModel(const char* bulletFile, const char* explosionFile,
                             Material* bulletMaterial, Material* explosionMaterial)
{
    VulcanBulletObjList = LoadDxfModel(bulletFile, bulletMaterial);
    if (VulcanBulletObjList == nullptr)
    {
        std::fprintf(stderr, "Error in VulcanBullet::LoadModel - VulcanBulletObjList\n");
        std::exit(-1);
    }
    VulcanBulletExplosionObjList = LoadDxfModel(explosionFile, explosionMaterial);
    if (VulcanBulletExplosionObjList == nullptr)
    {
        std::fprintf(stderr, "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList\n");
        std::exit(-1);
    }
}

Bullet* VulcanBullet::Fire(double speedFactor, double tiltAngle, double modelScale)
{
    const Vector3 velocity = Owner->GetFacing() * speedFactor;
    return new Bullet(Owner->GetGunPoint(), BulletFacing, tiltAngle, BulletBounds,
                      VulcanBulletObjList, VulcanBulletExplosionObjList, modelScale, velocity,
                      Owner);
}

void InitGuns()
{
    static const Vector3 bulletFacing(0.0, 1.0, 0.0);
    static const Bounds bulletBounds(-0.5, 0.5, -0.5, 0.5);
    static const char* const bulletFile = "data\\vulcanbullet.dxf";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";

    static const float gun1BulletDiffuse[4] = {1.0f, 1.0f, 0.2f, 0.5f};
    static const float gun1BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun1ExplosionDiffuse[4] = {1.0f, 0.75f, 0.5f, 0.85f};
    static const float gun1ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    static const float gun2BulletDiffuse[4] = {0.25f, 1.0f, 1.0f, 0.5f};
    static const float gun2BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun2ExplosionDiffuse[4] = {0.5f, 0.75f, 1.0f, 0.75f};
    static const float gun2ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    gun1 = new VulcanBullet(bulletFacing, bulletBounds, bulletFile, explosionFile,
                            new Material(gun1BulletDiffuse, gun1BulletSpecular),
                            new Material(gun1ExplosionDiffuse, gun1ExplosionSpecular), robot1);
    gun2 = new VulcanBullet(bulletFacing, bulletBounds, bulletFile, explosionFile,
                            new Material(gun2BulletDiffuse, gun2BulletSpecular),
                            new Material(gun2ExplosionDiffuse, gun2ExplosionSpecular), robot2);
}
