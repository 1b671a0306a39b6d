// The least a GLUT program can do to show the game's window: open it with the same mode, place
// and size, and draw cleared frames. Three uses, all beside the real game:
//
//   zarnok_minimal_glut         draws one cleared frame and ends (the start-up reference)
//   zarnok_minimal_glut --tick  runs the game's own frame loop with an empty frame step, so it
//                               clears, swaps and sleeps on the game's tick until it is stopped
//                               (the pacing and CPU reference: what the loop costs, and how late
//                               the machine lets a sleeping loop wake, with nothing else to do)
//   zarnok_minimal_glut --unpaced N
//                               runs the same loop unpaced, as a timedemo does, for N frames and
//                               prints "N frames in S s" (the timedemo reference)

#include "app/FrameLoop.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const int windowX = 100;
static const int windowY = 100;
static const int windowWidth = 640;
static const int windowHeight = 480;
static const char* const windowTitle = "Zarnok Game";

static void DrawClearedFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFlush();
    glutSwapBuffers();
}

static void DrawOneFrameAndEnd()
{
    DrawClearedFrame();
    std::exit(0);
}

static void NoStep() {}

static long long unpacedFrames = 0;
static std::chrono::steady_clock::time_point unpacedStart;

// Timed as a timedemo times itself: from the start of the first frame to the end of the last.
static void CountUnpacedFrames()
{
    if (framesDrawn == 0)
    {
        unpacedStart = std::chrono::steady_clock::now();
    }
    if (framesDrawn == unpacedFrames)
    {
        const std::chrono::duration<double> elapsed =
            std::chrono::steady_clock::now() - unpacedStart;
        std::printf("%lld frames in %.3f s\n", framesDrawn, elapsed.count());
        std::exit(0);
    }
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
    {
        frameStep = NoStep;
        glutDisplayFunc(IdleTick);
        glutIdleFunc(IdleTick);
    }
    else if (argc > 2 && std::strcmp(argv[1], "--unpaced") == 0)
    {
        unpacedFrames = std::atoll(argv[2]);
        frameStep = NoStep;
        beforeFrame = CountUnpacedFrames;
        unpaced = true;
        glutDisplayFunc(IdleTick);
        glutIdleFunc(IdleTick);
    }
    else
    {
        glutDisplayFunc(DrawOneFrameAndEnd);
        glutIdleFunc(DrawOneFrameAndEnd);
    }
    glutMainLoop();
    return 0;
}
