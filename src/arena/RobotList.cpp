#include "arena/RobotList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
#include "geometry/Bounds.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"

void RobotList::Add(Robot* robot)
{
    Members.push_back(robot);
}

void RobotList::DrawAll()
{
    for (Robot* robot : Members)
    {
        if (robot->IsAlive() && !robot->IsExploding())
        {
            robot->Draw();
        }
        else if (robot->IsExploding())
        {
            robot->DrawExplosion();
        }
    }
}

void RobotList::UpdateAll()
{
    for (Robot* robot : Members)
    {
        if (robot->IsAlive() && !robot->IsExploding())
        {
            robot->Move();
        }
    }
}

void RobotList::CollideWithBullets(BulletList& bullets)
{
    for (Robot* robot : Members)
    {
        if (!robot->IsAlive())
        {
            continue;
        }
        for (Projectile* bullet : bullets)
        {
            if (!bullet->IsLive() || bullet->GetOwner() == robot)
            {
                continue;
            }
            SideFlags flags;
            if (TestContact(*bullet, *robot, flags))
            {
                robot->HitByBullet(bullet, flags);
            }
        }
    }
}
