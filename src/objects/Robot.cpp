#include "objects/Robot.h"

#include "geometry/AxisAngle.h"
#include "geometry/Quaternion.h"
#include "objects/ExplosionTimer.h"
#include "objects/Projectile.h"

#include <cmath>
#include <cstdio>

// A hundred steps, two a tick: the explosion ends in its 50th tick.
static const double explosionStep = 0.01;
static const double explosionEnd = 1.0;
// A hit pushes the robot by a tenth of the bullet's velocity for each point of damage.
static const double knockBackDivisor = 10.0;

Robot::Robot(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
             double modelScale, const Vector3& velocity, int hitPoints, const char* name)
    : Speed(0.0), HitPoints(hitPoints), Alive(true), Exploding(false), ExplosionTime(0.0), Name{}
{
    SetPosition(position);
    Place(facing, true, tilt, footprint, modelScale);
    GunPoint = Position + Facing * Footprint.maxX;
    Velocity = velocity;
    // A longer name is cut rather than overrunning the buffer.
    std::snprintf(Name, sizeof(Name), "%s", name);
}

Robot::~Robot() {}

void Robot::SetFacing(const Vector3& facing, bool normalize)
{
    MovingObject::SetFacing(facing, normalize);
    GunPoint = Position + Facing * Footprint.maxX;
}

void Robot::Move()
{
    MovingObject::Move();
    GunPoint += Velocity;
}

// The gun goes back with the step it took: left ahead, a robot stopped at the middle wall would
// fire from the other half.
void Robot::RestorePosition()
{
    const Vector3 undoneStep = Position - PreviousPosition;
    MovingObject::RestorePosition();
    GunPoint -= undoneStep;
}

void Robot::TurnLeft(double degrees)
{
    Turn(degrees * DEG_TO_RAD);
}

void Robot::TurnRight(double degrees)
{
    Turn(-degrees * DEG_TO_RAD);
}

// The angle stands where a rotation quaternion keeps its half angle, so the facing turns by twice
// the angle given: the keys' 7 degrees make a 14 degree turn.
void Robot::Turn(double radians)
{
    const Quaternion q(0.0, std::sin(radians), 0.0, std::cos(radians));
    const Quaternion p(Facing.x, Facing.y, Facing.z, 0.0);
    const Quaternion r = q.Multiply(p.Multiply(q.Conjugate()));
    SetFacing(Vector3(r.x, r.y, r.z), false);
    Velocity = Facing * Speed;
}

void Robot::SetSpeed(double speed)
{
    Speed = speed;
    Velocity = Facing * speed;
}

// The knock-back carries the gun point with the body, exactly as a step does: left behind, a
// robot hit often enough without turning would fire from beyond the middle wall.
void Robot::HitByBullet(Projectile& bullet, const SideFlags&)
{
    const int damage = bullet.GetDamage();
    HitPoints -= damage;
    if (HitPoints <= 0)
    {
        SetExploding(true);
    }
    const Vector3 push = bullet.GetVelocity() * (damage / knockBackDivisor);
    Position += push;
    GunPoint += push;
    bullet.SetExploding(true);
}

bool Robot::AdvanceExplosion()
{
    if (!AdvanceExplosionTimer(ExplosionTime, explosionStep, explosionEnd))
    {
        return false;
    }
    Exploding = false;
    Alive = false;
    return true;
}
