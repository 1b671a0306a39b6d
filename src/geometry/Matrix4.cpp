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
