#include "objects/Bullet.h"

#include "objects/ExplosionTimer.h"

// The sum of ten steps falls a hair short of the end, so an explosion ends in the first step of
// its sixth tick.
static const double explosionStep = 0.1;
static const double explosionEnd = 1.0;

static const int bulletMaxBounces = 1;
// Some headings carry a bullet from pod to pod for ever without a wall in its way; such bullets
// would pile up over a long match, and the computer foresees every one of them each tick. A bullet
// sent on this many times without touching a wall explodes at the next pod it reaches. No bullet of
// an ordinary exchange comes near it: a few trips at most before it meets a wall or a rover.
static const int bulletMaxTransports = 8;
static const int bulletDamage = 1;

Bullet::Bullet(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
               double modelScale, const Vector3& velocity, int owner, int id)
    : ExplosionTime(0.0)
{
    SetPosition(position);
    // The facing is a unit vector already, handed down unchanged from the gun.
    Place(facing, false, tilt, footprint, modelScale);
    Velocity = velocity;
    Owner = owner;
    Id = id;
    MaxBounces = bulletMaxBounces;
    Bounces = 0;
    MaxTransports = bulletMaxTransports;
    Transports = 0;
    Live = true;
    Damage = bulletDamage;
    Exploding = false;
}

Bullet::~Bullet() {}

bool Bullet::AdvanceExplosion()
{
    if (!AdvanceExplosionTimer(ExplosionTime, explosionStep, explosionEnd))
    {
        return false;
    }
    Exploding = false;
    Live = false;
    return true;
}
