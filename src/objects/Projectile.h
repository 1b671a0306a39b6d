#pragma once

#include "objects/MovingObject.h"

class Robot;

// Anything a gun fires: it remembers who fired it, so the arena never lets it hit its owner, and
// counts its wall contacts, so a wall knows whether to bounce it or stop it.
class Projectile : public MovingObject
{
public:
    Projectile();
    ~Projectile() override;

    virtual Robot* GetOwner() const;
    virtual int GetDamage() const;
    virtual void SetLive(bool live);
    virtual bool IsLive() const;
    virtual void AddBounce();
    virtual void SetExploding(bool exploding);
    virtual bool IsExploding() const;
    // Advances the explosion; the call that takes it past its end leaves the projectile dead.
    virtual void DrawExplosion() = 0;
    virtual int GetBounces() const;
    virtual int GetMaxBounces() const;

protected:
    Robot* Owner; // not owned
    bool Live;
    int Bounces;
    int MaxBounces;
    int Damage;
    bool Exploding;
};
