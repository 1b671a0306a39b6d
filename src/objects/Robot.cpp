#include "objects/Robot.h"

#include "app/Scene.h"
#include "arena/Arena.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "geometry/AxisAngle.h"
#include "geometry/Quaternion.h"
#include "objects/Projectile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Two draws per tick, so the explosion lasts 50 ticks.
static const double explosionStep = 0.01;
static const double explosionEnd = 1.0;
static const double explosionSpinDegrees = 7200.0;
static const double explosionGrowth = 8.0;
// A hit pushes the robot by a tenth of the bullet's velocity for each point of damage.
static const double knockBackDivisor = 10.0;

Robot::Robot(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
             ObjList* model, ObjList* explosionModel, double modelScale, const Vector3& velocity,
             int hitPoints, const char* name)
    : Speed(0.0), HitPoints(hitPoints), ExplosionObjList(explosionModel), Alive(true),
      Exploding(false), ExplosionTime(0.0), Name{}
{
    SetPosition(position);
    Place(facing, true, tilt, footprint, model, modelScale);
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

void Robot::HitByBullet(Projectile* bullet, const SideFlags&)
{
    const int damage = bullet->GetDamage();
    HitPoints -= damage;
    // Every hit at or below zero reports again, so a robot hit while exploding prints once more.
    if (HitPoints <= 0)
    {
        SetExploding(true);
        std::printf("%s Defeated!\n", Name);
        std::fflush(stdout);
    }
    Position = Position + bullet->GetVelocity() * (damage / knockBackDivisor);
    bullet->SetExploding(true);
}

void Robot::DrawExplosion()
{
    ExplosionTime += explosionStep;
    if (ExplosionTime > explosionEnd)
    {
        Exploding = false;
        Alive = false;
        return;
    }
    const double t = ExplosionTime;
    DrawSpunAndScaled(ExplosionObjList, t * explosionSpinDegrees, t * ModelScale * explosionGrowth);
}

static ObjList* LoadRoverModel(const float diffuse[4], const float specular[4])
{
    static const char* const modelFile = "data\\rover.dxf";

    ObjList* model = LoadDxfModel(modelFile, new Material(diffuse, specular));
    if (model == nullptr)
    {
        std::fprintf(stderr, "InitRobot could not find or load file : %s\n", modelFile);
        std::exit(-1);
    }
    return model;
}

void InitRobot()
{
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const float explosionDiffuse[4] = {0.75f, 1.0f, 1.0f, 0.5f};
    static const float explosionSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    static const double tilt = 0.0;
    static const Bounds footprint(-5.0, 5.0, -5.0, 5.0);
    static const double modelScale = 1.0;
    static const Vector3 velocity(0.0, 0.0, 0.0);
    static const int hitPoints = 200;

    static const float rover1Diffuse[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    static const float rover1Specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const Vector3 rover1Position(-25.0, 5.0, 0.0);
    static const Vector3 rover1Facing(1.0, 0.0, 0.0);
    static const char* const rover1Name = "Rover 1";

    static const float rover2Diffuse[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    static const float rover2Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const Vector3 rover2Position(25.0, 5.0, 0.0);
    static const Vector3 rover2Facing(-1.0, 0.0, 0.0);
    static const char* const rover2Name = "Rover 2";

    // Not tested here: the guns read the same file next and stop the program if it is missing.
    ObjList* explosionModel =
        LoadDxfModel(explosionFile, new Material(explosionDiffuse, explosionSpecular));

    // Each robot has a model of its own, read from the same file, so each keeps its colours.
    ObjList* rover1Model = LoadRoverModel(rover1Diffuse, rover1Specular);
    robot1 = new Robot(rover1Position, rover1Facing, tilt, footprint, rover1Model, explosionModel,
                       modelScale, velocity, hitPoints, rover1Name);
    ObjList* rover2Model = LoadRoverModel(rover2Diffuse, rover2Specular);
    robot2 = new Robot(rover2Position, rover2Facing, tilt, footprint, rover2Model, explosionModel,
                       modelScale, velocity, hitPoints, rover2Name);

    arena->AddRobot(robot1);
    arena->AddRobot(robot2);
}
