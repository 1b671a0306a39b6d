#include "app/FrameLoop.h"

#include "app/Camera.h"
#include "app/Clock.h"
#include "app/Game.h"

#include <GL/freeglut.h>

static const long long tickMilliseconds = 25;
static const double tickSeconds = tickMilliseconds / 1000.0;
// The first whole millisecond at which the tick test passes: the test is strict, so exactly one
// tick is not yet more than a tick.
static const long long firstDueMilliseconds = tickMilliseconds + 1;

bool redrawPending = true;
long long lastTick = gameClock.Now();
void (*frameStep)() = StepGame;
void (*beforeFrame)() = NothingBeforeFrame;
long long framesDrawn = 0;
bool unpaced = false;
static bool framesPaused = false;
long long tickStretch = 0;

void NothingBeforeFrame() {}

void PauseFrameLoop(bool paused)
{
    framesPaused = paused;
    glutIdleFunc(paused ? nullptr : IdleTick);
    if (!paused)
    {
        // The pause is not a late tick.
        lastTick = gameClock.Now();
    }
    glutPostRedisplay();
}

void RenderFrame()
{
    beforeFrame();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, cameraLift, cameraDistance);
    glRotatef(static_cast<float>(cameraPitch), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<float>(cameraYaw), 0.0f, 1.0f, 0.0f);
    frameStep();
    glFlush();
    glutSwapBuffers();
    if (!framesPaused)
    {
        glutPostRedisplay();
    }
    redrawPending = false;
    framesDrawn++;
}

void IdleTick()
{
    // Paused, only the window asks for a frame, when it needs one.
    if (framesPaused)
    {
        RenderFrame();
        return;
    }
    if (unpaced)
    {
        RenderFrame();
        return;
    }
    if (redrawPending)
    {
        RenderFrame();
    }
    const long long now = gameClock.Now();
    if ((now - lastTick - tickStretch) / 1000.0 > tickSeconds)
    {
        redrawPending = true;
        // A fresh reading, not now: the next tick counts from when this one was noticed.
        lastTick = gameClock.Now();
        return;
    }
    // Nothing can become due before then; sleeping instead of polling keeps a core free, and
    // GLUT handles the keys that came in meanwhile before it calls us again.
    gameClock.SleepUntil(lastTick + firstDueMilliseconds + tickStretch);
}
