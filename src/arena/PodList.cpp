#include "arena/PodList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
#include "arena/RobotList.h"
#include "geometry/Bounds.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"

void PodList::Add(TransportPod* pod)
{
    Members.push_back(pod);
}

void PodList::DrawAll()
{
    for (TransportPod* pod : Members)
    {
        pod->Draw();
    }
}

void PodList::CollideWithBullets(BulletList& bullets)
{
    for (TransportPod* pod : Members)
    {
        for (Projectile* bullet : bullets)
        {
            SideFlags flags;
            if (TestContact(*bullet, *pod, flags))
            {
                pod->CollideWithBullet(bullet, flags);
            }
        }
    }
}

void PodList::CollideWithRobots(RobotList& robots)
{
    for (TransportPod* pod : Members)
    {
        for (Robot* robot : robots)
        {
            SideFlags flags;
            if (TestRobotContact(*robot, *pod, flags))
            {
                pod->CollideWithRobot(robot, flags);
            }
        }
    }
}
