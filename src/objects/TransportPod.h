#pragma once

#include "objects/SceneObject.h"

class Projectile;
class Robot;
struct SideFlags;

// A static pod linked to a partner: a live bullet that touches it comes out beside the partner,
// unless it has been sent on as often as it may since it last touched a wall: then it explodes
// here, as at a wall. Robots are never sent on; a pod stops them as a wall does.
class TransportPod : public SceneObject
{
public:
    TransportPod(const Vector3& position, const Vector3& facing, double tilt,
                 const Bounds& footprint, double modelScale, const Vector3& exitOffset,
                 TransportPod* partner);
    ~TransportPod() override;

    virtual void CollideWithBullet(Projectile& bullet, const SideFlags& flags) const = 0;
    virtual void CollideWithRobot(Robot& robot, const SideFlags& flags) const;
    virtual void SetPartner(TransportPod* partner);
    // Added to this pod's position, where bullets sent here come out.
    virtual Vector3 GetExitOffset() const;

    TransportPod* GetPartner() const { return Partner; }

protected:
    // Only live bullets are sent on, and only by a pod that has a partner to send them to.
    bool Accepts(const Projectile& bullet) const;
    // A bullet that has run out of trips explodes where it touched the pod; true when stopped.
    bool Stops(Projectile& bullet) const;
    void SendToPartner(Projectile& bullet) const;

    Vector3 ExitOffset;
    TransportPod* Partner; // not owned
};

// Keeps the bullet's velocity.
class StraightPod : public TransportPod
{
public:
    using TransportPod::TransportPod;

    void CollideWithBullet(Projectile& bullet, const SideFlags& flags) const override;
};

// Reverses the z direction of the bullet's flight before sending it on.
class ZFlipPod : public TransportPod
{
public:
    using TransportPod::TransportPod;

    void CollideWithBullet(Projectile& bullet, const SideFlags& flags) const override;
};
