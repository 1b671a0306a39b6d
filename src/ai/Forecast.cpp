#include "ai/Forecast.h"

#include "arena/Contact.h"
#include "match/Level.h"
#include "objects/Robot.h"

// One bullet's tick has a few events at most: a bounce or a stop, a transport.
static const int eventsPerTick = 8;

Forecast::Forecast(const Level& level) : Field(&level)
{
    Unheard.reserve(eventsPerTick);
}

void Forecast::StepRobot(Robot& robot) const
{
    robot.Move();
    StopRobot(robot);
}

bool Forecast::StopRobot(Robot& robot) const
{
    bool stopped = false;
    const WallList& walls = Field->Field.GetWalls();
    for (int index = 0; index < walls.Count(); index++)
    {
        SideFlags flags;
        if (TestRobotContact(robot, walls.Get(index), flags))
        {
            walls.Get(index).CollideWithRobot(robot, flags);
            stopped = true;
        }
    }
    const PodList& pods = Field->Field.GetPods();
    for (int index = 0; index < pods.Count(); index++)
    {
        SideFlags flags;
        if (TestRobotContact(robot, pods.Get(index), flags))
        {
            pods.Get(index).CollideWithRobot(robot, flags);
            stopped = true;
        }
    }
    return stopped;
}

// The probe's storage is kept from one forecast to the next, so following a bullet allocates
// nothing once the first has been followed.
void Forecast::Load(const Bullet& bullet)
{
    if (Probe.Count() == 0)
    {
        Probe.Add(bullet);
        return;
    }
    Probe.Get(0) = bullet;
}

bool Forecast::MoveProbe()
{
    Probe.UpdateAll();
    if (Probe.Count() == 0)
    {
        return false;
    }
    const Bullet& bullet = Probe.Get(0);
    return bullet.IsLive() && !bullet.IsExploding();
}

bool Forecast::CollideProbe()
{
    Unheard.clear();
    Field->Field.GetWalls().CollideWithBullets(Probe, Unheard);
    Field->Field.GetPods().CollideWithBullets(Probe, Unheard);
    const Bullet& bullet = Probe.Get(0);
    return bullet.IsLive() && !bullet.IsExploding();
}

int Forecast::TicksToHit(const Bullet& shot, const Robot& target, int limit)
{
    Load(shot);
    Robot driven = target;
    for (int tick = 1; tick <= limit; tick++)
    {
        if (!MoveProbe())
        {
            return 0;
        }
        driven.Move();
        SideFlags flags;
        if (TestContact(Probe.Get(0), driven, flags))
        {
            return tick;
        }
        if (!CollideProbe())
        {
            return 0;
        }
        StopRobot(driven);
    }
    return 0;
}

// A bullet a wall stopped stays live while it explodes, and hurts whoever touches it then; its
// explosion advances after each tick's contacts, as the match advances it.
int Forecast::Trace(const Bullet& bullet, float* x, float* z, int limit)
{
    Load(bullet);
    int count = 0;
    bool flying = MoveProbe();
    while (count < limit && flying)
    {
        const Vector3 where = Probe.Get(0).GetPosition();
        x[count] = static_cast<float>(where.x);
        z[count] = static_cast<float>(where.z);
        count++;
        flying = CollideProbe() && MoveProbe();
    }
    if (Probe.Count() == 0 || !Probe.Get(0).IsExploding())
    {
        return count;
    }
    Bullet& exploding = Probe.Get(0);
    const Vector3 where = exploding.GetPosition();
    while (!exploding.AdvanceExplosion() && count < limit)
    {
        x[count] = static_cast<float>(where.x);
        z[count] = static_cast<float>(where.z);
        count++;
    }
    return count;
}
