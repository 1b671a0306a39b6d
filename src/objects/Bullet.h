#pragma once

#include "objects/Projectile.h"

// The one kind of projectile the guns fire. Its model keeps the facing it was built with; only
// the velocity carries the direction of flight.
class Bullet : public Projectile
{
public:
    Bullet(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
           double modelScale, const Vector3& velocity, int owner, int id);
    ~Bullet() override;

    bool AdvanceExplosion() override;

    double GetExplosionTime() const { return ExplosionTime; }

private:
    double ExplosionTime;
};
