#include "app/Window.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

static const int windowX = 100;
static const int windowY = 100;
static const char* const windowTitle = "Zarnok Game";

static const double fieldOfView = 75.0;
static const double nearPlane = 1.0;
static const double farPlane = 200.0;

void InitWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    // The stencil buffer is what the mirror floor masks with.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
}

void InitRenderState()
{
    static const GLfloat lightSpecular[] = {0.1f, 0.1f, 0.1f, 1.0f};
    static const GLfloat lightDiffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Given while the model-view matrix is still the identity, so the light stays fixed relative
    // to the viewer, 30 units above, whatever the camera does.
    static const GLfloat lightPosition[] = {0.0f, 30.0f, 0.0f, 1.0f};

    glShadeModel(GL_SMOOTH);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glPolygonMode(GL_FRONT, GL_FILL);
    // Every model's faces are wound counter-clockwise seen from outside, so the faces turned
    // away are always hidden behind the near ones; on a software rasteriser skipping them saves
    // what they would cost.
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    // A texture replaces the lit colour of the one textured face, the floor.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearStencil(0);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

void Reshape(int width, int height)
{
    if (height == 0)
    {
        height = 1;
    }
    if (width == 0)
    {
        width = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, static_cast<double>(width) / height, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}
