/*
 * Holds the owner, limits, counts and flags of a shot, which derived constructors fill in and
 * contact code reads and changes.
 */
#include "objects/Projectile.h"

Projectile::Projectile()
    : Owner(-1), Id(-1), Live(false), Bounces(0), MaxBounces(0), Transports(0), MaxTransports(0),
      Damage(0), Exploding(false)
{
}

Projectile::~Projectile() {}

int Projectile::GetOwner() const
{
    return Owner;
}

int Projectile::GetDamage() const
{
    return Damage;
}

void Projectile::SetLive(bool live)
{
    Live = live;
}

bool Projectile::IsLive() const
{
    return Live;
}

void Projectile::AddBounce()
{
    Bounces++;
    // A bullet with 7 of its 8 trips used has all 8 again after a wall.
    Transports = 0;
}

void Projectile::SetExploding(bool exploding)
{
    // Live is left alone: an exploding bullet stays live until its AdvanceExplosion ends.
    Exploding = exploding;
}

bool Projectile::IsExploding() const
{
    return Exploding;
}

int Projectile::GetBounces() const
{
    return Bounces;
}

int Projectile::GetMaxBounces() const
{
    return MaxBounces;
}
