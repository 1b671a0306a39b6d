#pragma once

#include "objects/MovingObject.h"

class Projectile;
struct SideFlags;

// A player-driven robot: a signed speed along its facing, turns about the vertical axis, a gun
// point at the front of its footprint, and hit points that bullets of the other robot take away.
class Robot : public MovingObject
{
public:
    static const int NameSize = 24;

    Robot(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
          double modelScale, const Vector3& velocity, int hitPoints, const char* name);
    ~Robot() override;

    void SetFacing(const Vector3& facing, bool normalize) override;
    void Move() override;
    void RestorePosition() override;
    virtual void TurnLeft(double degrees);
    virtual void TurnRight(double degrees);
    // One tick of the explosion; the tick that takes it past its end takes the robot out of the
    // game, and only then is the answer true.
    bool AdvanceExplosion();

    double GetSpeed() const { return Speed; }
    void SetSpeed(double speed);
    bool IsAlive() const { return Alive; }
    bool IsExploding() const { return Exploding; }
    void SetExploding(bool exploding) { Exploding = exploding; }
    int GetHitPoints() const { return HitPoints; }
    void SetHitPoints(int hitPoints) { HitPoints = hitPoints; }
    Vector3 GetGunPoint() const { return GunPoint; }
    double GetExplosionTime() const { return ExplosionTime; }
    const char* GetName() const { return Name; }

    void HitByBullet(Projectile& bullet, const SideFlags& flags);

private:
    void Turn(double radians);

    double Speed;
    int HitPoints;
    Vector3 GunPoint;
    bool Alive;
    bool Exploding;
    double ExplosionTime;
    char Name[NameSize];
};
