#include "objects/Bullet.h"

// Two draws per tick, so an explosion ends in the mirrored pass of its sixth tick.
static const double explosionStep = 0.1;
static const double explosionEnd = 1.0;
static const double explosionSpinDegrees = 720.0;
static const double explosionGrowth = 2.0;

static const int bulletMaxBounces = 1;
static const int bulletDamage = 1;

Bullet::Bullet(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
               const ObjList* model, const ObjList* explosionModel, double modelScale,
               const Vector3& velocity, Robot* owner)
    : ExplosionTime(0.0), ExplosionObjList(explosionModel)
{
    SetPosition(position);
    // The facing is a unit vector already, handed down unchanged from the gun.
    Place(facing, false, tilt, footprint, model, modelScale);
    Velocity = velocity;
    Owner = owner;
    MaxBounces = bulletMaxBounces;
    Bounces = 0;
    Live = true;
    Damage = bulletDamage;
    Exploding = false;
}

Bullet::~Bullet() {}

void Bullet::DrawExplosion()
{
    ExplosionTime += explosionStep;
    if (ExplosionTime > explosionEnd)
    {
        Exploding = false;
        Live = false;
        return;
    }
    const double t = ExplosionTime;
    DrawSpunAndScaled(ExplosionObjList, t * explosionSpinDegrees, explosionGrowth * t * ModelScale);
}

Box Bullet::GetDrawnBox() const
{
    if (Exploding)
    {
        return SpunAndScaledBox(ExplosionObjList, explosionGrowth * explosionEnd * ModelScale);
    }
    // The shot is round, so the box round any turn of it is about as tight as its turned box, and
    // many in flight cost no trigonometry.
    return SpunAndScaledBox(Model, 1.0);
}
