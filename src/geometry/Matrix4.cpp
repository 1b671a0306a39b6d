#include "geometry/Matrix4.h"

Matrix4 IdentityMatrix()
{
    Matrix4 result = {};
    result.m[0] = 1.0;
    result.m[5] = 1.0;
    result.m[10] = 1.0;
    result.m[15] = 1.0;
    return result;
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result = {};
    for (int column = 0; column < 4; column++)
    {
        for (int row = 0; row < 4; row++)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; k++)
            {
                sum += a.m[4 * k + row] * b.m[4 * column + k];
            }
            result.m[4 * column + row] = sum;
        }
    }
    return result;
}

Vector3 Turned(const Matrix4& m, const Vector3& v)
{
    const double* a = m.m;
    return Vector3(a[0] * v.x + a[4] * v.y + a[8] * v.z, a[1] * v.x + a[5] * v.y + a[9] * v.z,
                   a[2] * v.x + a[6] * v.y + a[10] * v.z);
}

// The determinant of rows x, y and w of `m` at the three given columns.
static double MinorOfXYW(const Matrix4& m, int c0, int c1, int c2)
{
    const double* a = m.m;
    const auto at = [a](int row, int column) { return a[4 * column + row]; };
    return at(0, c0) * (at(1, c1) * at(3, c2) - at(1, c2) * at(3, c1)) -
           at(0, c1) * (at(1, c0) * at(3, c2) - at(1, c2) * at(3, c0)) +
           at(0, c2) * (at(1, c0) * at(3, c1) - at(1, c1) * at(3, c0));
}

// The point the x, y and w rows all send to zero: the one whose image has no window position.
// These are the cofactors of the z row, which is the determinant times the inverse's z column.
HomogeneousPoint ViewPoint(const Matrix4& clipFrom)
{
    return {MinorOfXYW(clipFrom, 1, 2, 3), -MinorOfXYW(clipFrom, 0, 2, 3),
            MinorOfXYW(clipFrom, 0, 1, 3), -MinorOfXYW(clipFrom, 0, 1, 2)};
}
