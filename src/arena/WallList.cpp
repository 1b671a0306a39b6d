#include "arena/WallList.h"

#include "arena/BulletList.h"
#include "arena/RobotList.h"
#include "geometry/Bounds.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"
#include "objects/Wall.h"

void WallList::Add(Wall* wall)
{
    Members.push_back(wall);
}

void WallList::DrawAll()
{
    for (Wall* wall : Members)
    {
        wall->Draw();
    }
}

void WallList::CollideWithBullets(const BulletList& bullets)
{
    for (Wall* wall : Members)
    {
        for (Projectile* bullet : bullets)
        {
            SideFlags flags;
            if (TestOverlap(bullet->GetFootprint(), bullet->GetPosition(), wall->GetFootprint(),
                            wall->GetPosition(), flags))
            {
                wall->CollideWithBullet(bullet, flags);
            }
        }
    }
}

void WallList::CollideWithRobots(const RobotList& robots)
{
    for (Wall* wall : Members)
    {
        for (Robot* robot : robots)
        {
            SideFlags flags;
            if (TestOverlap(robot->GetFootprint(), robot->GetPosition(), wall->GetFootprint(),
                            wall->GetPosition(), flags))
            {
                wall->CollideWithRobot(robot, flags);
            }
        }
    }
}
