#include "objects/SceneObject.h"

#include "geometry/AxisAngle.h"

#include <cmath>

SceneObject::SceneObject() : Rotation(IdentityMatrix()), Tilt(0.0), ModelScale(1.0) {}

SceneObject::~SceneObject() {}

Matrix4 SceneObject::GetTurn() const
{
    const double tilt = Tilt * DEG_TO_RAD;
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    Matrix4 turn = Rotation;
    for (int row = 0; row < 3; row++)
    {
        const double y = Rotation.m[4 + row];
        const double z = Rotation.m[8 + row];
        turn.m[4 + row] = y * c + z * s;
        turn.m[8 + row] = z * c - y * s;
    }
    return turn;
}

void SceneObject::SetFacing(const Vector3& facing, bool normalize)
{
    Facing = facing;
    if (normalize)
    {
        Facing.Normalize();
    }
    // The shortest arc onto exactly -z has no defined axis, so the half turn is spelled out. The
    // normalised facing is tested so that a longer -z vector is not left unturned.
    if (Facing == Vector3(0.0, 0.0, -1.0))
    {
        Rotation = IdentityMatrix();
        Rotation.m[0] = -1.0;
        Rotation.m[10] = -1.0;
        return;
    }
    Rotation = RotationBetween(Vector3(0.0, 0.0, 1.0), Facing).ToQuaternion().ToMatrix();
}

void SceneObject::Place(const Vector3& facing, bool normalize, double tilt, const Bounds& footprint,
                        double modelScale)
{
    SetFacing(facing, normalize);
    Tilt = tilt;
    Footprint = footprint;
    Footprint.Scale(modelScale);
    ModelScale = modelScale;
}
