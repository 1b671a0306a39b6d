/*
 * Sends a bullet that touches one pod out beside its partner, and holds robots back. Each bullet
 * contact asks Accepts, then Stops, and only then calls SendToPartner, which uses Partner without
 * a null test of its own. The two kinds of pod differ only in the velocity the bullet leaves with.
 */
#include "objects/TransportPod.h"

#include "objects/Projectile.h"
#include "objects/Robot.h"

TransportPod::TransportPod(const Vector3& position, const Vector3& facing, double tilt,
                           const Bounds& footprint, double modelScale, const Vector3& exitOffset,
                           TransportPod* partner)
    : Partner(nullptr)
{
    Position = position;
    Place(facing, true, tilt, footprint, modelScale);
    ExitOffset = exitOffset;
    Partner = partner;
}

TransportPod::~TransportPod() {}

void TransportPod::CollideWithRobot(Robot& robot, const SideFlags&) const
{
    robot.RestorePosition();
    // Zero speed clears the velocity too, so the next Move does not carry the robot back in.
    robot.SetSpeed(0.0);
}

void TransportPod::SetPartner(TransportPod* partner)
{
    Partner = partner;
}

Vector3 TransportPod::GetExitOffset() const
{
    return ExitOffset;
}

bool TransportPod::Accepts(const Projectile& bullet) const
{
    return bullet.IsLive() && Partner != nullptr;
}

bool TransportPod::Stops(Projectile& bullet) const
{
    // With a limit of 8, counts 0 to 7 pass; the ninth pod in a row stops the bullet.
    if (bullet.GetTransports() < bullet.GetMaxTransports())
    {
        return false;
    }
    if (!bullet.IsExploding())
    {
        bullet.RestorePosition();
        bullet.SetExploding(true);
    }
    return true;
}

// The bullet comes out beside the partner, beyond the partner's own footprint, with its previous
// position left where it touched this pod.
void TransportPod::SendToPartner(Projectile& bullet) const
{
    // SetPosition also marks the bullet as not stepped, so GetStepStart gives the exit, not a path
    // across the field.
    bullet.SetPosition(Partner->GetPosition() + Partner->GetExitOffset());
    bullet.AddTransport();
}

void StraightPod::CollideWithBullet(Projectile& bullet, const SideFlags&) const
{
    if (!Accepts(bullet) || Stops(bullet))
    {
        return;
    }
    SendToPartner(bullet);
}

void ZFlipPod::CollideWithBullet(Projectile& bullet, const SideFlags&) const
{
    if (!Accepts(bullet) || Stops(bullet))
    {
        return;
    }
    Vector3 velocity = bullet.GetVelocity();
    // A velocity of (3, 0, 2) leaves as (3, 0, -2).
    velocity.z = -velocity.z;
    bullet.SetVelocity(velocity);
    SendToPartner(bullet);
}
