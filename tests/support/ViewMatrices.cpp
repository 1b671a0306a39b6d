/*
 * Builds 4 by 4 matrices in GL's column-major layout, with the translation in m[12] to m[14], and
 * chains them in GameView into one view and projection.
 */
#include "support/ViewMatrices.h"

#include <cmath>

Matrix4 Perspective(double fovyDegrees, double aspect, double nearPlane, double farPlane)
{
    // Dividing by 360 rather than 180 halves the angle: 90 degrees gives tan 45 and f = 1.
    const double f = 1.0 / std::tan(fovyDegrees * M_PI / 360.0);
    Matrix4 p = {};
    p.m[0] = f / aspect;
    p.m[5] = f;
    p.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Puts -z into w for the perspective divide: with planes at 1 and 200, z = -1 lands on -1 and
    // z = -200 on +1.
    p.m[11] = -1.0;
    p.m[14] = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    return p;
}

Matrix4 Orthographic(double halfWidth, double halfHeight, double nearPlane, double farPlane)
{
    Matrix4 p = IdentityMatrix();
    p.m[0] = 1.0 / halfWidth;
    p.m[5] = 1.0 / halfHeight;
    p.m[10] = -2.0 / (farPlane - nearPlane);
    p.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return p;
}

Matrix4 Translation(double x, double y, double z)
{
    Matrix4 t = IdentityMatrix();
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Matrix4 RotationAboutX(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    Matrix4 r = IdentityMatrix();
    r.m[5] = std::cos(a);
    r.m[6] = std::sin(a);
    r.m[9] = -std::sin(a);
    r.m[10] = std::cos(a);
    return r;
}

Matrix4 RotationAboutY(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    Matrix4 r = IdentityMatrix();
    r.m[0] = std::cos(a);
    // The sines' signs are the reverse of those about x: 90 degrees turns +z to +x.
    r.m[2] = -std::sin(a);
    r.m[8] = std::sin(a);
    r.m[10] = std::cos(a);
    return r;
}

Matrix4 GameView(double pitch, double yaw, double distance)
{
    // Yaw acts on a point first, then pitch, then the shift; a negative distance moves the scene
    // ahead of the eye, which looks along -z.
    const Matrix4 camera = Multiply(Translation(0.0, -10.0, distance),
                                    Multiply(RotationAboutX(pitch), RotationAboutY(yaw)));
    return Multiply(Perspective(75.0, 640.0 / 480.0, 1.0, 200.0), camera);
}
