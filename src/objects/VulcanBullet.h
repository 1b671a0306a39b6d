#pragma once

#include "geometry/Bounds.h"
#include "geometry/Vector3.h"

class Bullet;
class Material;
class ObjList;
class Robot;

// A robot's gun: holds the bullet and explosion models and makes each new bullet at its owner's
// gun point, flying along the owner's facing.
class VulcanBullet
{
public:
    // Reads both models; ends the program when either cannot be read.
    VulcanBullet(const Vector3& bulletFacing, const Bounds& bulletBounds, const char* bulletFile,
                 const char* explosionFile, Material* bulletMaterial, Material* explosionMaterial,
                 Robot* owner);

    VulcanBullet(const VulcanBullet&) = delete;
    VulcanBullet& operator=(const VulcanBullet&) = delete;

    // The caller hands the new bullet to the arena. The owner's own velocity is not added, and a
    // gun whose robot is gone still fires from its last gun point.
    Bullet* Fire(double speedFactor, double tiltAngle, double modelScale);

    Robot* GetOwner() const { return Owner; }

private:
    void LoadModel(const char* bulletFile, const char* explosionFile, Material* bulletMaterial,
                   Material* explosionMaterial);

    Vector3 BulletFacing;
    Bounds BulletBounds;
    ObjList* VulcanBulletObjList;
    ObjList* VulcanBulletExplosionObjList;
    Robot* Owner; // not owned
};

// Gives robot1 and robot2 their guns, gun1 and gun2.
void InitGuns();
