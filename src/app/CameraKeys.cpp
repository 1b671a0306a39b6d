/*
 * Turns key rows into camera moves, once at the press and again whenever the count of held ticks
 * reaches a repeat.
 */
#include "app/CameraKeys.h"

#include "match/ButtonSchedule.h"

static void Move(int row, Camera& camera)
{
    double pitch = 0.0;
    double yaw = 0.0;
    float zoom = 0.0f;
    CameraMoveOfRow(row, pitch, yaw, zoom);
    camera.Pitch(pitch);
    camera.Yaw(yaw);
    camera.Zoom(zoom);
}

CameraKeys::CameraKeys()
{
    LetGo();
}

void CameraKeys::LetGo()
{
    for (int& ticks : HeldTicks)
    {
        ticks = -1;
    }
}

void CameraKeys::Press(int row, Camera& camera)
{
    if (IsCameraRow(row))
    {
        Move(row, camera);
        HeldTicks[row - roverRows] = 0;
    }
}

void CameraKeys::Release(int row)
{
    if (IsCameraRow(row))
    {
        HeldTicks[row - roverRows] = -1;
    }
}

void CameraKeys::Tick(Camera& camera)
{
    for (int i = 0; i < cameraRows; i++)
    {
        // The count goes up only for a held key; an upward step from -1 would make a released key
        // look pressed.
        if (HeldTicks[i] >= 0 && ButtonSchedule::RepeatsAt(++HeldTicks[i]))
        {
            Move(roverRows + i, camera);
        }
    }
}
