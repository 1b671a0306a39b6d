/*
 * Moves the robots that are still in play and turns bullet contacts into hits. The contact test
 * fills the side flags, the robot's own response uses them, and the outcome is then read back from
 * the robot and appended as events.
 */
#include "arena/RobotList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
#include "geometry/Bounds.h"

void RobotList::Add(const Robot& robot)
{
    Members.push_back(robot);
}

void RobotList::UpdateAll()
{
    for (Robot& robot : Members)
    {
        if (robot.IsAlive() && !robot.IsExploding())
        {
            robot.Move();
        }
    }
}

// Every hit at or below zero is a defeat again, so a robot hit while exploding is reported once
// more.
void RobotList::CollideWithBullets(BulletList& bullets, MatchEvents& events)
{
    for (int index = 0; index < Count(); index++)
    {
        Robot& robot = Members[index];
        if (!robot.IsAlive())
        {
            continue;
        }
        for (Bullet& bullet : bullets)
        {
            // The owner is a place in this list, so reordering Members would break the match: a
            // bullet with owner 2 passes over Members[2] only.
            if (!bullet.IsLive() || bullet.GetOwner() == index)
            {
                continue;
            }
            SideFlags flags;
            if (TestContact(bullet, robot, flags))
            {
                robot.HitByBullet(bullet, flags);
                // Read after the response, so both events carry the place it left the robot in.
                const Vector3 where = robot.GetPosition();
                events.push_back({EventKind::Hit, index, bullet.GetId(), -1, -1, where, where});
                if (robot.GetHitPoints() <= 0)
                {
                    events.push_back(
                        {EventKind::Defeat, index, bullet.GetId(), -1, -1, where, where});
                }
            }
        }
    }
}
