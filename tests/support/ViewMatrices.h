#pragma once

#include "geometry/Matrix4.h"

// The matrices gluPerspective, glOrtho, glTranslate and glRotate make, for tests that work out
// views without a GL context.
Matrix4 Perspective(double fovyDegrees, double aspect, double nearPlane, double farPlane);
Matrix4 Orthographic(double halfWidth, double halfHeight, double nearPlane, double farPlane);
Matrix4 Translation(double x, double y, double z);
Matrix4 RotationAboutX(double degrees);
Matrix4 RotationAboutY(double degrees);
// The game's camera as RenderFrame places it, in front of its 640 by 480 projection.
Matrix4 GameView(double pitch, double yaw, double distance);
