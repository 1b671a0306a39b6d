#pragma once

#include "objects/SceneObject.h"

class Projectile;
class Robot;
struct SideFlags;

// A static wall: a bullet bounces off it once and is stopped at its next wall contact; a robot is
// put back to where it stood before its step and stopped.
class Wall : public SceneObject
{
public:
    Wall(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
         double modelScale);
    ~Wall() override;

    // The side struck is found from the bullet's last step; the flags, from the overlap test
    // with the bullet as A and this wall as B, decide only for a bullet that overlapped this wall
    // before its step.
    virtual void CollideWithBullet(Projectile& bullet, const SideFlags& flags) const;
    virtual void CollideWithRobot(Robot& robot, const SideFlags& flags) const;
};
