#include "arena/PodList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
#include "arena/RobotList.h"
#include "geometry/Bounds.h"

void PodList::Add(std::unique_ptr<TransportPod> pod)
{
    Members.push_back(std::move(pod));
}

// A pod that sends a bullet on puts it somewhere else; one that refuses it leaves it in place, and
// one that stops it leaves it exploding, which is told as a wall's stop is, with the pod named.
void PodList::CollideWithBullets(BulletList& bullets, MatchEvents& events) const
{
    for (int index = 0; index < Count(); index++)
    {
        const TransportPod& pod = *Members[index];
        for (Bullet& bullet : bullets)
        {
            SideFlags flags;
            if (!TestContact(bullet, pod, flags))
            {
                continue;
            }
            const Vector3 before = bullet.GetPosition();
            const bool wasFlying = bullet.IsLive() && !bullet.IsExploding();
            pod.CollideWithBullet(bullet, flags);
            if (wasFlying && bullet.IsExploding())
            {
                const Vector3 where = bullet.GetPosition();
                events.push_back({EventKind::WallStop, bullet.GetOwner(), bullet.GetId(), -1, index,
                                  where, where});
            }
            else if (!(bullet.GetPosition() == before))
            {
                events.push_back({EventKind::Transport, bullet.GetOwner(), bullet.GetId(), -1,
                                  index, pod.GetPosition(), bullet.GetPosition()});
            }
        }
    }
}

void PodList::CollideWithRobots(RobotList& robots, MatchEvents& events) const
{
    for (int index = 0; index < Count(); index++)
    {
        const TransportPod& pod = *Members[index];
        for (int r = 0; r < robots.Count(); r++)
        {
            Robot& robot = robots.Get(r);
            SideFlags flags;
            if (TestRobotContact(robot, pod, flags))
            {
                pod.CollideWithRobot(robot, flags);
                const Vector3 where = robot.GetPosition();
                events.push_back({EventKind::RobotStopped, r, -1, -1, index, where, where});
            }
        }
    }
}
