/*
 * Composes rotations held as quaternions, turns them into column-major matrices and interpolates
 * between them. Both matrix forms come from ToMatrix, so a sign changed there reaches the
 * transposed one too.
 */
#include "geometry/Quaternion.h"

#include <algorithm>
#include <cmath>

// Order matters: as a rotation, the product applies q first and this quaternion second.
Quaternion Quaternion::Multiply(const Quaternion& q) const
{
    return Quaternion(y * q.z - z * q.y + q.w * x + w * q.x, z * q.x - x * q.z + q.w * y + w * q.y,
                      x * q.y - y * q.x + q.w * z + w * q.z, w * q.w - x * q.x - y * q.y - z * q.z);
}

Matrix4 Quaternion::ToMatrix() const
{
    // Dividing by the squared norm keeps the result a pure rotation for any non-zero quaternion.
    const double s = 2.0 / NormSquared();
    Matrix4 r = {};
    r.m[0] = 1.0 - (y * y + z * z) * s;
    r.m[1] = (x * y + w * z) * s;
    r.m[2] = (x * z - w * y) * s;
    r.m[4] = (x * y - w * z) * s;
    r.m[5] = 1.0 - (x * x + z * z) * s;
    r.m[6] = (y * z + w * x) * s;
    r.m[8] = (x * z + w * y) * s;
    r.m[9] = (y * z - w * x) * s;
    r.m[10] = 1.0 - (x * x + y * y) * s;
    r.m[15] = 1.0;
    return r;
}

Matrix4 Quaternion::ToTransposedMatrix() const
{
    // The transpose of a rotation is its inverse, so this matrix turns vectors back.
    const Matrix4 r = ToMatrix();
    Matrix4 t = r;
    for (int row = 0; row < 3; row++)
    {
        for (int col = 0; col < 3; col++)
        {
            t.m[4 * col + row] = r.m[4 * row + col];
        }
    }
    return t;
}

Quaternion Slerp(const Quaternion& p, const Quaternion& q, double t)
{
    const double dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    const double theta = std::acos(std::clamp(dot, -1.0, 1.0));
    // The weights suit unit quaternions: with p and q at a right angle, t = 0.5 makes both about
    // 0.707, and the result has unit length again.
    const double a = std::sin((1.0 - t) * theta) / std::sin(theta);
    const double b = std::sin(t * theta) / std::sin(theta);
    return p.Scaled(a).Add(q.Scaled(b));
}
