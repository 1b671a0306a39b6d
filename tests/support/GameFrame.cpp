/*
 * Sets up a new camera from the view and renders one frame with it.
 */
#include "support/GameFrame.h"

#include "app/Camera.h"
#include "app/FrameLoop.h"

void RenderGameFrame(const CameraView& view, const std::function<void()>& draw)
{
    Camera camera;
    camera.Set(view.pitch, view.yaw, view.distance);
    RenderFrame(camera, draw);
}
