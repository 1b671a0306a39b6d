#pragma once

// Column-major: element (row r, column c) sits at index 4 * c + r, the layout glMultMatrixd takes.
struct Matrix4
{
    double m[16];
};

Matrix4 IdentityMatrix();
