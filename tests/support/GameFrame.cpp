#include "support/GameFrame.h"

#include "app/Camera.h"
#include "app/FrameLoop.h"

// The frame step is a plain function, so the draw it runs is handed over here.
static const std::function<void()>* currentDraw = nullptr;

static void RunCurrentDraw()
{
    (*currentDraw)();
}

void RenderGameFrame(const CameraView& view, const std::function<void()>& draw)
{
    const CameraView saved = {cameraPitch, cameraYaw, cameraDistance};
    void (*const savedStep)() = frameStep;
    cameraPitch = view.pitch;
    cameraYaw = view.yaw;
    cameraDistance = view.distance;
    currentDraw = &draw;
    frameStep = RunCurrentDraw;

    RenderFrame();

    frameStep = savedStep;
    currentDraw = nullptr;
    cameraPitch = saved.pitch;
    cameraYaw = saved.yaw;
    cameraDistance = saved.distance;
}
