#pragma once

#include "objects/Projectile.h"

// The one kind of projectile the guns fire. Its model keeps the facing it was built with; only
// the velocity carries the direction of flight.
class Bullet : public Projectile
{
public:
    Bullet(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
           const ObjList* model, const ObjList* explosionModel, double modelScale,
           const Vector3& velocity, Robot* owner);
    ~Bullet() override;

    void DrawExplosion() override;
    Box GetDrawnBox() const override;

    double GetExplosionTime() const { return ExplosionTime; }

private:
    double ExplosionTime;
    const ObjList* ExplosionObjList; // the firing gun's, shared
};
