#include "arena/WallList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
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

void WallList::CollideWithBullets(BulletList& bullets)
{
    for (Wall* wall : Members)
    {
        for (Projectile* bullet : bullets)
        {
            SideFlags flags;
            if (TestBulletWallContact(*bullet, *wall, flags))
            {
                wall->CollideWithBullet(bullet, flags);
            }
        }
    }
}

void WallList::CollideWithRobots(RobotList& robots)
{
    for (Wall* wall : Members)
    {
        for (Robot* robot : robots)
        {
            SideFlags flags;
            if (TestRobotContact(*robot, *wall, flags))
            {
                wall->CollideWithRobot(robot, flags);
            }
        }
    }
}
