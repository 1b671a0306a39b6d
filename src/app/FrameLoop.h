#pragma once

#include "app/Clock.h"

#include <functional>

class Camera;

// When frames are drawn: one on each tick, or, unpaced, one on every call; paused, only when the
// window needs one, while the program sleeps until an event comes. Between ticks it sleeps until
// the next can be due, which keeps a core free.
class FrameLoop
{
public:
    explicit FrameLoop(const Clock& clock);

    // The idle callback's first question: whether a frame is to be drawn now.
    bool FrameDue() const { return Paused || Unpaced || RedrawPending; }
    // After the frame, if one was drawn: marks the next one due once more than a tick has passed
    // since the last, else sleeps until one can be due. Returns at once when paused or unpaced.
    void AwaitTick();
    void FrameDrawn();

    void SetPaused(bool paused);
    bool IsPaused() const { return Paused; }
    void SetUnpaced(bool unpaced) { Unpaced = unpaced; }
    // Milliseconds added to the next tick: a match over the network slows the side that is ahead.
    void SetStretch(long long milliseconds) { Stretch = milliseconds; }
    long long GetFramesDrawn() const { return FramesDrawn; }
    long long Now() const { return Time.Now(); }

private:
    const Clock Time;
    bool RedrawPending = true;
    long long LastTick;
    long long FramesDrawn = 0;
    long long Stretch = 0;
    bool Unpaced = false;
    bool Paused = false;
};

// One frame's drawing: clears, puts the camera on the model-view matrix, runs the scene, then
// swaps.
void RenderFrame(const Camera& camera, const std::function<void()>& scene);
