// The least a GLUT program can do to show the game's window: open it with the same mode, place
// and size, draw one cleared frame and end. The start-up reference, so it links no library of the
// game's: what it costs is GLUT's, the X server's and the GL driver's alone.

#include <GL/freeglut.h>
#include <cstdlib>

static const int windowX = 100;
static const int windowY = 100;
static const int windowWidth = 640;
static const int windowHeight = 480;
static const char* const windowTitle = "Zarnok Game";

static void DrawOneFrameAndEnd()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFlush();
    glutSwapBuffers();
    std::exit(0);
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
    glutDisplayFunc(DrawOneFrameAndEnd);
    glutIdleFunc(DrawOneFrameAndEnd);
    glutMainLoop();
    return 0;
}
