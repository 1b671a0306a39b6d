#include "objects/Wall.h"

#include "geometry/Bounds.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"

Wall::Wall(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
           double modelScale)
{
    Position = position;
    Place(facing, true, tilt, footprint, modelScale);
}

Wall::~Wall() {}

// For a bullet that already overlapped us before its step, so that only its depth can tell.
static Vector3 BounceByFlags(const Vector3& velocity, const SideFlags& flags)
{
    const bool anyXInside = flags.maxXInside || flags.minXInside;
    const bool anyZInside = flags.maxZInside || flags.minZInside;
    const bool allXInside = flags.maxXInside && flags.minXInside;
    const bool allZInside = flags.maxZInside && flags.minZInside;
    if (anyXInside && allZInside)
    {
        // Its whole z extent lies within ours: it met a side facing along x.
        return Vector3(-velocity.x, velocity.y, velocity.z);
    }
    if (anyZInside && allXInside)
    {
        return Vector3(velocity.x, velocity.y, -velocity.z);
    }
    // A corner: one edge inside on each axis.
    return velocity * -1.0;
}

void Wall::CollideWithBullet(Projectile& bullet, const SideFlags& flags) const
{
    if (!bullet.IsLive())
    {
        return;
    }
    bullet.AddBounce();
    if (bullet.GetBounces() > bullet.GetMaxBounces())
    {
        bullet.RestorePosition();
        bullet.SetExploding(true);
        return;
    }
    // The side it struck faces along the axis on which it was still clear of us before its step;
    // clear on both, it came in at a corner. The bounce leaves the bullet where it is, and its
    // next move carries it out.
    const AxisOverlap before =
        TestAxisOverlap(bullet.GetFootprint(), bullet.GetStepStart(), Footprint, Position);
    Vector3 velocity = bullet.GetVelocity();
    if (!before.x)
    {
        velocity.x = -velocity.x;
    }
    if (!before.z)
    {
        velocity.z = -velocity.z;
    }
    if (before.x && before.z)
    {
        velocity = BounceByFlags(velocity, flags);
    }
    bullet.SetVelocity(velocity);
}

void Wall::CollideWithRobot(Robot& robot, const SideFlags&) const
{
    robot.RestorePosition();
    robot.SetSpeed(0.0);
}
