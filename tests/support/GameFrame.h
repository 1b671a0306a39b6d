#pragma once

#include <functional>

// Where the game's camera stands; the game starts at pitch 75, yaw 0, distance -70.
struct CameraView
{
    double pitch;
    double yaw;
    float distance;
};

// One frame through the game's own RenderFrame, from the given camera, with `draw` as the scene.
// The draw runs before the buffers swap, so it can read back what it drew.
void RenderGameFrame(const CameraView& view, const std::function<void()>& draw);
