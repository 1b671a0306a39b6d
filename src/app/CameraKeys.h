#pragma once

#include "app/Camera.h"
#include "app/KeyBindings.h"

// The camera's keys, the viewer's own: a press moves the camera at once, and a held key repeats
// on the same schedule as the rovers' buttons.
class CameraKeys
{
public:
    CameraKeys();

    void Press(int row, Camera& camera);
    void Release(int row);
    void LetGo();
    // A tick passed: the repeats due.
    void Tick(Camera& camera);

private:
    // Ticks since each camera row's press; -1 while up.
    int HeldTicks[cameraRows];
};
