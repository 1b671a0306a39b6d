#pragma once

#include "geometry/Bounds.h"
#include "geometry/Box.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3.h"

#include <vector>

class ObjList;

// Anything placed in the arena: where it stands, which way its model faces and the footprint the
// contact tests use. The facing is turned into a matrix once, when it changes, so a frame's draw
// costs one matrix multiplication and no trigonometry.
class SceneObject
{
public:
    SceneObject();
    virtual ~SceneObject();

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The child is not owned and must outlive this object; its position is relative to ours.
    virtual void AddChild(SceneObject* child);
    virtual void Draw();
    virtual void SetFacing(const Vector3& facing, bool normalize);
    // A box, in the parent's frame, around everything this object's next draw can put on screen.
    virtual Box GetDrawnBox() const;
    // The rotation Draw applies: the facing's matrix, then the tilt about x.
    Matrix4 GetTurn() const;

    Vector3 GetPosition() const { return Position; }
    Vector3 GetFacing() const { return Facing; }
    Bounds GetFootprint() const { return Footprint; }
    Matrix4 GetRotation() const { return Rotation; }
    const ObjList* GetModel() const { return Model; }
    // The footprint keeps the scale it was built with.
    double GetModelScale() const { return ModelScale; }
    void SetModelScale(double scale) { ModelScale = scale; }
    double GetTilt() const { return Tilt; }
    void SetTilt(double tilt) { Tilt = tilt; }

protected:
    // The construction steps every concrete kind shares once its position is set.
    void Place(const Vector3& facing, bool normalize, double tilt, const Bounds& footprint,
               const ObjList* model, double modelScale);
    // Explosions spin about the vertical and grow instead of following the facing.
    void DrawSpunAndScaled(const ObjList* model, double spinDegrees, double scale) const;
    // Around any spin of the model at up to the given scale.
    Box SpunAndScaledBox(const ObjList* model, double largestScale) const;

    Vector3 Position;
    Vector3 Facing;
    Matrix4 Rotation;
    double Tilt;
    Bounds Footprint;
    std::vector<SceneObject*> Children;
    const ObjList* Model; // shared between objects, never released by them
    double ModelScale;
};
