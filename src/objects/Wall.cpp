#include "objects/Wall.h"

#include "objects/Projectile.h"
#include "objects/Robot.h"

Wall::Wall(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
           const ObjList* model, double modelScale)
{
    Position = position;
    Place(facing, true, tilt, footprint, model, modelScale);
}

Wall::~Wall() {}

void Wall::CollideWithBullet(Projectile* bullet, const SideFlags& flags)
{
    if (!bullet->IsLive())
    {
        return;
    }
    bullet->AddBounce();
    if (bullet->GetBounces() > bullet->GetMaxBounces())
    {
        bullet->RestorePosition();
        bullet->SetExploding(true);
        return;
    }
    // The bounce leaves the bullet overlapping; its next move carries it out.
    Vector3 velocity = bullet->GetVelocity();
    const bool anyXInside = flags.maxXInside || flags.minXInside;
    const bool anyZInside = flags.maxZInside || flags.minZInside;
    const bool allXInside = flags.maxXInside && flags.minXInside;
    const bool allZInside = flags.maxZInside && flags.minZInside;
    if (anyXInside && allZInside)
    {
        // Its whole z extent lies within ours: it met a side facing along x.
        velocity.x = -velocity.x;
        bullet->SetVelocity(velocity);
    }
    else if (anyZInside && allXInside)
    {
        velocity.z = -velocity.z;
        bullet->SetVelocity(velocity);
    }
    else
    {
        // A corner: one edge inside on each axis.
        bullet->SetVelocity(velocity * -1.0);
    }
}

void Wall::CollideWithRobot(Robot* robot, const SideFlags&)
{
    robot->RestorePosition();
    robot->SetSpeed(0.0);
}
