/*
 * Holds the vector arithmetic that is not inline in the class; the compound operators change the
 * vector in place and return nothing.
 */
#include "geometry/Vector3.h"

#include <cmath>

void Vector3::Set(double newX, double newY, double newZ)
{
    x = newX;
    y = newY;
    z = newZ;
}

void Vector3::Set(const Vector3& other)
{
    Set(other.x, other.y, other.z);
}

void Vector3::operator+=(const Vector3& b)
{
    x += b.x;
    y += b.y;
    z += b.z;
}

void Vector3::operator-=(const Vector3& b)
{
    x -= b.x;
    y -= b.y;
    z -= b.z;
}

void Vector3::operator*=(double s)
{
    x *= s;
    y *= s;
    z *= s;
}

// Right-handed: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1), and swapping the operands flips
// the sign.
Vector3 Vector3::Cross(const Vector3& b) const
{
    return Vector3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
}

double Vector3::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void Vector3::Normalize()
{
    // Taken once, before x changes, because all three divisions need the original length, which
    // must not be zero.
    const double length = Length();
    x /= length;
    y /= length;
    z /= length;
}

Vector3 Vector3::Normalized() const
{
    Vector3 copy = *this;
    copy.Normalize();
    return copy;
}
