#pragma once

#include "geometry/Matrix4.h"

// The camera is these three values; only the keyboard commands change them, and nothing limits
// them but F5, which puts back the opening view.
extern double cameraPitch;   // degrees about x
extern double cameraYaw;     // degrees about y
extern float cameraDistance; // eye-space z of the scene; negative puts it in front of the viewer
// The eye stands this far above the middle of the scene, whatever the three values are.
const float cameraLift = -10.0f;

void ResetCamera();

// The model-view matrix the frame starts with, taken on to a frame placed at `origin`: what takes
// the arena's own frame to the eye's, for the sound's listener.
Matrix4 CameraMatrix(const Vector3& origin);
