#include "app/FrameLoop.h"

#include "app/Camera.h"
#include "match/Tick.h"

#include <GL/freeglut.h>

FrameLoop::FrameLoop(const Clock& clock) : Time(clock), LastTick(clock.Now()) {}

void FrameLoop::SetPaused(bool paused)
{
    Paused = paused;
    if (!paused)
    {
        // The pause is not a late tick.
        LastTick = Time.Now();
    }
}

void FrameLoop::FrameDrawn()
{
    RedrawPending = false;
    FramesDrawn++;
}

void FrameLoop::AwaitTick()
{
    if (Paused || Unpaced)
    {
        return;
    }
    const long long now = Time.Now();
    // Strictly more than a tick: on a clock of whole milliseconds, exactly one is not yet a tick.
    if (now - LastTick - Stretch > tickMilliseconds)
    {
        RedrawPending = true;
        // A fresh reading, not now: the next tick counts from when this one was noticed.
        LastTick = Time.Now();
        return;
    }
    // Nothing can become due before then; GLUT handles the keys that came in meanwhile before
    // it calls again.
    Time.SleepUntil(LastTick + tickPeriodMilliseconds + Stretch);
}

void RenderFrame(const Camera& camera, const std::function<void()>& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, Camera::cameraLift, camera.GetDistance());
    glRotatef(static_cast<float>(camera.GetPitch()), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<float>(camera.GetYaw()), 0.0f, 1.0f, 0.0f);
    scene();
    glFlush();
    glutSwapBuffers();
}
