#pragma once

#include "objects/MovingObject.h"

// Anything a gun fires: it remembers which robot fired it, so the arena never lets it hit its
// owner, and counts its wall contacts, so a wall knows whether to bounce it or stop it, and its
// trips through the pods since it last touched a wall, so a pod knows whether to send it on.
class Projectile : public MovingObject
{
public:
    Projectile();
    ~Projectile() override;

    // The owner's index among the match's robots.
    virtual int GetOwner() const;
    // Unique within a match, so an event can name it.
    int GetId() const { return Id; }
    virtual int GetDamage() const;
    virtual void SetLive(bool live);
    virtual bool IsLive() const;
    virtual void AddBounce();
    virtual void SetExploding(bool exploding);
    virtual bool IsExploding() const;
    // One tick of the explosion; the tick that takes it past its end leaves the projectile dead,
    // and only then is the answer true.
    virtual bool AdvanceExplosion() = 0;
    virtual int GetBounces() const;
    virtual int GetMaxBounces() const;
    // Trips through a pod since the last wall contact; a bounce starts the count again.
    int GetTransports() const { return Transports; }
    int GetMaxTransports() const { return MaxTransports; }
    void AddTransport() { Transports++; }

protected:
    int Owner;
    int Id;
    bool Live;
    int Bounces;
    int MaxBounces;
    int Transports;
    int MaxTransports;
    int Damage;
    bool Exploding;
};
