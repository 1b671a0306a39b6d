#pragma once

#include "geometry/Bounds.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3.h"

// Anything placed in the arena: where it stands, which way it faces and the footprint the contact
// tests use. A plain value: the match copies it to save and restore, and the display, which holds
// the models, reads it to draw. The facing is turned into a matrix once, when it changes, so a
// frame's draw costs one matrix multiplication and no trigonometry.
class SceneObject
{
public:
    SceneObject();
    virtual ~SceneObject();

    virtual void SetFacing(const Vector3& facing, bool normalize);
    // The rotation a draw applies: the facing's matrix, then the tilt about x.
    Matrix4 GetTurn() const;

    Vector3 GetPosition() const { return Position; }
    Vector3 GetFacing() const { return Facing; }
    Bounds GetFootprint() const { return Footprint; }
    Matrix4 GetRotation() const { return Rotation; }
    // The footprint keeps the scale it was built with.
    double GetModelScale() const { return ModelScale; }
    void SetModelScale(double scale) { ModelScale = scale; }
    double GetTilt() const { return Tilt; }
    void SetTilt(double tilt) { Tilt = tilt; }

protected:
    // The construction steps every concrete kind shares once its position is set.
    void Place(const Vector3& facing, bool normalize, double tilt, const Bounds& footprint,
               double modelScale);

    Vector3 Position;
    Vector3 Facing;
    Matrix4 Rotation;
    double Tilt;
    Bounds Footprint;
    double ModelScale;
};
