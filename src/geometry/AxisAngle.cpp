/*
 * Converts rotations held as an axis and half an angle to quaternions, and finds the one between
 * two directions.
 */
#include "geometry/AxisAngle.h"

#include <algorithm>
#include <cmath>

AxisAngle::AxisAngle(double x, double y, double z, double halfAngle, bool normalizeAxis)
    : x(x), y(y), z(z), halfAngle(halfAngle)
{
    // Needs a nonzero axis, since a zero length would turn the components into NaN.
    if (normalizeAxis)
    {
        const double length = std::sqrt(x * x + y * y + z * z);
        this->x /= length;
        this->y /= length;
        this->z /= length;
    }
}

Quaternion AxisAngle::ToQuaternion() const
{
    const double s = std::sin(halfAngle);
    return Quaternion(x * s, y * s, z * s, std::cos(halfAngle));
}

AxisAngle RotationBetween(const Vector3& from, const Vector3& to)
{
    const Vector3 axis = from.Cross(to);
    // A zero cross product gives no axis to normalise. Otherwise perpendicular inputs have dot
    // product 0 and yield a half angle of 45 degrees.
    if (axis.x == 0.0 && axis.y == 0.0 && axis.z == 0.0)
    {
        return AxisAngle(0.0, 0.0, 0.0, 0.0, false);
    }
    // Rounding can push the dot product of unit vectors just past 1.
    const double d = std::clamp(from.Dot(to), -1.0, 1.0);
    return AxisAngle(axis.x, axis.y, axis.z, std::acos(d) / 2.0, true);
}
