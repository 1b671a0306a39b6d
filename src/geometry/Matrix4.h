#pragma once

#include "geometry/Vector3.h"

// Column-major: element (row r, column c) sits at index 4 * c + r, the layout glMultMatrixd takes.
struct Matrix4
{
    double m[16];
};

Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
// The vector through the matrix's upper three-by-three part: turned, not moved.
Vector3 Turned(const Matrix4& m, const Vector3& v);

// A point in homogeneous coordinates; w is 0 for a point at infinity, a direction.
struct HomogeneousPoint
{
    double x;
    double y;
    double z;
    double w;
};

// The point every view ray of a projection passes through, in the frame `clipFrom` takes to clip
// coordinates: the eye, or for a parallel projection the direction of the rays. It is scaled by
// the matrix's determinant, sign included, so that for any triangle a, b, c seen in front of the
// eye, with n = (b - a) x (c - a),
//     n . (x, y, z) - w (n . a)
// has the sign of the triangle's winding in the window: positive for counter-clockwise.
HomogeneousPoint ViewPoint(const Matrix4& clipFrom);
