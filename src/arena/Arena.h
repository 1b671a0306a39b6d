#pragma once

#include "objects/SceneObject.h"

class BulletList;
class Projectile;
class PodList;
class Robot;
class RobotList;
class TransportPod;
class Wall;
class WallList;

// The root of the scene: carries the floor model and owns the four lists of things standing in
// it. It alone moves them, decides who is tested against whom, and draws them over a mirror floor.
class Arena : public SceneObject
{
public:
    Arena(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
          const ObjList* model, double modelScale);
    ~Arena() override;

    // The floor is drawn as a semi-transparent mirror: every listed object is drawn reflected,
    // masked to the floor, then upright. Expects the camera on the model-view matrix and a
    // cleared stencil buffer.
    void Draw() override;

    // Moves everything, then hands each contact to the object that receives it.
    virtual void Update();
    virtual void AddWall(Wall* wall);
    virtual void AddPod(TransportPod* pod);
    virtual void AddRobot(Robot* robot);
    // The arena's bullet list takes the bullet over.
    virtual void AddBullet(Projectile* bullet);

    const BulletList& GetBullets() const { return *Bullets; }
    const RobotList& GetRobots() const { return *Robots; }
    const PodList& GetPods() const { return *Pods; }
    const WallList& GetWalls() const { return *Walls; }

private:
    void DrawFloorInPlace(bool shapeOnly) const;
    void DrawLists();

    BulletList* Bullets;
    RobotList* Robots;
    PodList* Pods;
    WallList* Walls;
};
