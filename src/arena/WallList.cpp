/*
 * Runs each wall against the bullets or robots, lets the wall change whatever touches it, and
 * appends what came of it as events. Later walls test the state and position that earlier ones
 * left, so the order of adding matters.
 */
#include "arena/WallList.h"

#include "arena/BulletList.h"
#include "arena/Contact.h"
#include "arena/RobotList.h"
#include "geometry/Bounds.h"

void WallList::Add(const Wall& wall)
{
    Members.push_back(wall);
}

// A bullet already exploding gains a bounce when it lies in a wall, but nothing happens to it
// that anyone could hear or see, so only a flying bullet's contacts are reported.
void WallList::CollideWithBullets(BulletList& bullets, MatchEvents& events) const
{
    for (int index = 0; index < Count(); index++)
    {
        const Wall& wall = Members[index];
        for (Bullet& bullet : bullets)
        {
            SideFlags flags;
            if (!TestBulletWallContact(bullet, wall, flags))
            {
                continue;
            }
            // Taken before the response, which can set the bullet exploding; asked afterwards, a
            // bullet stopped just now would look like an old explosion and its WallStop would be
            // lost.
            const bool wasFlying = bullet.IsLive() && !bullet.IsExploding();
            wall.CollideWithBullet(bullet, flags);
            if (!wasFlying)
            {
                continue;
            }
            const EventKind kind = bullet.IsExploding() ? EventKind::WallStop : EventKind::Bounce;
            const Vector3 where = bullet.GetPosition();
            events.push_back({kind, bullet.GetOwner(), bullet.GetId(), index, -1, where, where});
        }
    }
}

void WallList::CollideWithRobots(RobotList& robots, MatchEvents& events) const
{
    for (int index = 0; index < Count(); index++)
    {
        const Wall& wall = Members[index];
        for (int r = 0; r < robots.Count(); r++)
        {
            Robot& robot = robots.Get(r);
            SideFlags flags;
            if (TestRobotContact(robot, wall, flags))
            {
                wall.CollideWithRobot(robot, flags);
                const Vector3 where = robot.GetPosition();
                // One event per wall touched: a robot still in contact with walls 0 and 1 at their
                // turns gives two, with wall 0 and then 1.
                events.push_back({EventKind::RobotStopped, r, -1, index, -1, where, where});
            }
        }
    }
}
