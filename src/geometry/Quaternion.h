#pragma once

#include "geometry/Matrix4.h"

// A rotation by 2h about the unit axis n is (n * sin h, cos h); a direction v travels as (v, 0).
class Quaternion
{
public:
    Quaternion(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}

    // Hamilton product with this quaternion on the left.
    Quaternion Multiply(const Quaternion& q) const;
    Quaternion Scaled(double s) const { return Quaternion(x * s, y * s, z * s, w * s); }
    Quaternion Add(const Quaternion& q) const
    {
        return Quaternion(x + q.x, y + q.y, z + q.z, w + q.w);
    }
    Quaternion Conjugate() const { return Quaternion(-x, -y, -z, w); }
    double NormSquared() const { return x * x + y * y + z * z + w * w; }
    Quaternion Inverse() const { return Conjugate().Scaled(1.0 / NormSquared()); }
    Matrix4 ToMatrix() const;
    Matrix4 ToTransposedMatrix() const;

    double x;
    double y;
    double z;
    double w;
};

// Spherical interpolation from p (t = 0) to q (t = 1); takes no shorter-arc detour.
Quaternion Slerp(const Quaternion& p, const Quaternion& q, double t);
