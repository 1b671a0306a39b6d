/*
 * Keeps the view as two angles and a distance, and builds a matrix from them on demand with the
 * same column-major layout as OpenGL, the translation in elements 12 to 14.
 */
#include "app/Camera.h"

#include <cmath>

static const double openingPitch = 75.0;
static const double openingYaw = 0.0;
static const float openingDistance = -70.0f;
static const double degreesToRadians = M_PI / 180.0;

const float Camera::cameraLift = -10.0f;

void Camera::Reset()
{
    Set(openingPitch, openingYaw, openingDistance);
}

void Camera::Set(double pitch, double yaw, float distance)
{
    PitchDegrees = pitch;
    YawDegrees = yaw;
    Distance = distance;
}

static Matrix4 Translation(const Vector3& by)
{
    Matrix4 t = IdentityMatrix();
    t.m[12] = by.x;
    t.m[13] = by.y;
    t.m[14] = by.z;
    return t;
}

// About the x axis when `aboutX`, else about y, as glRotate turns.
static Matrix4 Rotation(double degrees, bool aboutX)
{
    const double c = std::cos(degrees * degreesToRadians);
    const double s = std::sin(degrees * degreesToRadians);
    Matrix4 r = IdentityMatrix();
    if (aboutX)
    {
        r.m[5] = c;
        r.m[6] = s;
        r.m[9] = -s;
        r.m[10] = c;
    }
    else
    {
        r.m[0] = c;
        r.m[2] = -s;
        r.m[8] = s;
        r.m[10] = c;
    }
    return r;
}

// The rightmost factor acts first: a point is moved by the origin, yawed, pitched, and only then
// lifted and pushed away. Applying the lift after the turns keeps it along the eye's own vertical
// at any angle.
Matrix4 Camera::Matrix(const Vector3& origin) const
{
    const Matrix4 turned = Multiply(Rotation(PitchDegrees, true),
                                    Multiply(Rotation(YawDegrees, false), Translation(origin)));
    return Multiply(Translation(Vector3(0.0, cameraLift, Distance)), turned);
}
