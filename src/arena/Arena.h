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
    // cleared stencil buffer. Where the mirror image can show nowhere but through the floor, the
    // mask would change no pixel, and it is left out: on a software rasteriser it costs drawing
    // the floor once more.
    void Draw() override;
    // The same picture, always masked.
    void DrawMaskingTheMirror();
    // Whether the mirror image Draw would draw now can show only through the floor. Expects the
    // camera on the model-view matrix, as Draw does.
    bool MirrorStaysOnFloor();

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
    void DrawScene(bool maskMirror);
    void DrawFloorInPlace(bool shapeOnly) const;
    void DrawLists();

    BulletList* Bullets;
    RobotList* Robots;
    PodList* Pods;
    WallList* Walls;
};
