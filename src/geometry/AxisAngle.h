#pragma once

#include "geometry/Quaternion.h"
#include "geometry/Vector3.h"

constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

// Holds half the angle because ToQuaternion wants exactly its sine and cosine.
class AxisAngle
{
public:
    AxisAngle(double x, double y, double z, double halfAngle, bool normalizeAxis);

    Quaternion ToQuaternion() const;

    double x;
    double y;
    double z;
    double halfAngle;
};

// The shortest-arc rotation from one unit vector onto another. Parallel or opposite vectors give
// the identity, so callers handle the half turn themselves.
AxisAngle RotationBetween(const Vector3& from, const Vector3& to);
