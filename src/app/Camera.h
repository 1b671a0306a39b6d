#pragma once

// The camera is these three values; only the keyboard commands change them, and nothing limits
// them but F5, which puts back the opening view.
extern double cameraPitch;   // degrees about x
extern double cameraYaw;     // degrees about y
extern float cameraDistance; // eye-space z of the scene; negative puts it in front of the viewer

void ResetCamera();
