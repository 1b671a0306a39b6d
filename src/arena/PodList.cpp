#include "arena/PodList.h"

#include "arena/BulletList.h"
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

void PodList::CollideWithBullets(const BulletList& bullets)
{
    for (TransportPod* pod : Members)
    {
        for (Projectile* bullet : bullets)
        {
            SideFlags flags;
            if (TestOverlap(bullet->GetFootprint(), bullet->GetPosition(), pod->GetFootprint(),
                            pod->GetPosition(), flags))
            {
                pod->CollideWithBullet(bullet, flags);
            }
        }
    }
}

void PodList::CollideWithRobots(const RobotList& robots)
{
    for (TransportPod* pod : Members)
    {
        for (Robot* robot : robots)
        {
            SideFlags flags;
            if (TestOverlap(robot->GetFootprint(), robot->GetPosition(), pod->GetFootprint(),
                            pod->GetPosition(), flags))
            {
                pod->CollideWithRobot(robot, flags);
            }
        }
    }
}
