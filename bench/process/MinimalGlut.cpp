// The least a GLUT program can do to show the game's window: open it with the same mode, place
// and size, and draw cleared frames. Two uses, both beside the real game:
//
//   zarnok_minimal_glut         draws one cleared frame and ends (the start-up reference)
//   zarnok_minimal_glut --tick  runs the game's own frame loop with an empty frame step, so it
//                               clears, swaps and sleeps on the game's tick until it is stopped
//                               (the pacing and CPU reference: what the loop costs, and how late
//                               the machine lets a sleeping loop wake, with nothing else to do)

#include "app/FrameLoop.h"

#include <GL/freeglut.h>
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
    else
    {
        glutDisplayFunc(DrawOneFrameAndEnd);
        glutIdleFunc(DrawOneFrameAndEnd);
    }
    glutMainLoop();
    return 0;
}
