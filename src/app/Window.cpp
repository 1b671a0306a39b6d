#include "app/Window.h"

#include "display/FieldLight.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const int windowX = 100;
static const int windowY = 100;
static const char* const windowTitle = "Zarnok Game";
// Both halves of the window's WM_CLASS: the desktop entry's StartupWMClass names it, so a shell
// can tell the window belongs to that entry.
static const char* const windowClass = "zarnok";

static const double fieldOfView = 75.0;
// At this aspect and wider the picture is the one the game was made with; a narrower window
// widens the view instead of cutting the walls off.
static const double widestCutAspect = 4.0 / 3.0;
static const double nearPlane = 1.0;
static const double farPlane = 200.0;

static const double degreesToRadians = 3.14159265358979323846 / 180.0;

static const int noWindowExitStatus = 2;
static const char* const displayAdvice = "Start it from a desktop session, or under xvfb-run.";

// The display glutInit will open: the one -display names, else (when null) the one DISPLAY names.
// GLUT's error callback, which takes no argument of ours, needs it.
static const char* requestedDisplay = nullptr;

static const char* RequestedDisplay(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i++)
    {
        if (std::strcmp(argv[i], "-display") == 0)
        {
            return argv[i + 1];
        }
    }
    return nullptr;
}

static bool CanOpenDisplay()
{
    Display* display = XOpenDisplay(requestedDisplay);
    if (display == nullptr)
    {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

// Any failure of glutInit or glutCreateWindow. freeglut's own answer is an exit status of 1,
// which is ESC's; this one tells a player what is missing, and a script can tell the two apart.
// The display is tried here, not before glutInit: a server with no other client resets when
// the last one leaves, and a trial connection closed first would leave glutInit none to open.
static void StartupError(const char* format, va_list arguments)
{
    const char* name = XDisplayName(requestedDisplay);
    if (!CanOpenDisplay())
    {
        if (requestedDisplay == nullptr && (name == nullptr || name[0] == '\0'))
        {
            std::fprintf(stderr, "Zarnok cannot open its window: DISPLAY is not set. %s\n",
                         displayAdvice);
        }
        else
        {
            std::fprintf(stderr,
                         "Zarnok cannot open its window: the X display '%s' named by %s cannot "
                         "be opened. %s\n",
                         name, requestedDisplay == nullptr ? "DISPLAY" : "-display", displayAdvice);
        }
        std::exit(noWindowExitStatus);
    }
    char reason[512] = {};
    std::vsnprintf(reason, sizeof(reason), format, arguments);
    const char* start = reason;
    while (*start == ' ')
    {
        start++;
    }
    std::fprintf(stderr,
                 "Zarnok cannot open its window: the X display '%s' gives no OpenGL window with "
                 "double buffering, depth and stencil buffers (%s).\n",
                 name, start);
    std::exit(noWindowExitStatus);
}

// The mirror floor masks with the stencil buffer; without one it would mirror nothing.
static void RequireStencil()
{
    if (glutGet(GLUT_WINDOW_STENCIL_SIZE) < 1)
    {
        std::fprintf(stderr,
                     "Zarnok cannot open its window: the X display '%s' gave a window without the "
                     "stencil buffer the mirror floor needs.\n",
                     XDisplayName(requestedDisplay));
        std::exit(noWindowExitStatus);
    }
}

// The X server repeats a held key as a release and a press. freeglut's way to hide them, once it
// reads a release, asks the server whether the key is down again: a player who let go meanwhile
// gets the pair as a release and a new press, so a held key ends on one command too many; and a
// key let go and pressed again before the game reads the release loses that release and the next
// press of any key. Asked this way, the server sends the repeats as presses alone, which the key
// callbacks pass over, and freeglut's test is left out; a server that cannot keeps it.
// freeglut names the class after itself; set before the window is first mapped, as the window
// manager reads it then.
static void SetWindowClass()
{
    // Xlib takes the names as writable strings, though it only reads them.
    std::string name = windowClass;
    XClassHint hint = {};
    hint.res_name = &name[0];
    hint.res_class = &name[0];
    XSetClassHint(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &hint);
}

static void SendRepeatsAsPresses()
{
    Bool supported = False;
    const bool repeatsArePresses =
        XkbSetDetectableAutoRepeat(glXGetCurrentDisplay(), True, &supported) && supported;
    glutIgnoreKeyRepeat(repeatsArePresses ? 0 : 1);
}

void InitWindow(int* argc, char** argv)
{
    requestedDisplay = RequestedDisplay(*argc, argv);
    glutInitErrorFunc(StartupError);
    glutInit(argc, argv);
    // The stencil buffer is what the mirror floor masks with.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
    RequireStencil();
    SetWindowClass();
    SendRepeatsAsPresses();
    // From here on freeglut reports its own errors, as it always has.
    glutInitErrorFunc(nullptr);
}

void InitRenderState()
{
    // Given while the model-view matrix is still the identity, so the light stays fixed relative
    // to the viewer, 30 units above, whatever the camera does.
    static const GLfloat lightPosition[] = {0.0f, 30.0f, 0.0f, 1.0f};

    glShadeModel(GL_SMOOTH);
    LightField(1.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    // Blending stays off but where a pass turns it on for itself, the first frame included: each
    // blend state is a rasteriser program of its own, built the first time it draws.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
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

void SetProjection(int width, int height)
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
    const double aspect = static_cast<double>(width) / height;
    double verticalView = fieldOfView;
    if (aspect < widestCutAspect)
    {
        const double halfTangent = std::tan(fieldOfView * 0.5 * degreesToRadians);
        verticalView = 2.0 * std::atan(halfTangent * widestCutAspect / aspect) / degreesToRadians;
    }
    gluPerspective(verticalView, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

// freeglut asks the window manager for full screen where one offers it. Without one (a bare X
// server) it moves the window to minus its own place, as if that were the frame's border, and on
// the way back leaves it there, so then the game covers the screen itself and puts the window back
// where and as large as it was.
static bool WindowManagerOffersFullScreen()
{
    Display* display = glXGetCurrentDisplay();
    const Atom supportedAtom = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreenAtom = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supportedAtom == None || fullScreenAtom == None)
    {
        return false;
    }
    static const long mostAtoms = 4096;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supportedAtom, 0, mostAtoms, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr)
    {
        return false;
    }
    bool offered = false;
    if (type == XA_ATOM && format == 32)
    {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; i++)
        {
            offered = offered || atoms[i] == fullScreenAtom;
        }
    }
    XFree(data);
    return offered;
}

GameWindow::GameWindow()
    : ShownWidth(windowWidth), ShownHeight(windowHeight),
      CoveringScreen(false), PlaceBeforeFullScreen{windowX, windowY, windowWidth, windowHeight}
{
}

void GameWindow::Reshape(int width, int height)
{
    ShownWidth = width > 0 ? width : 1;
    ShownHeight = height > 0 ? height : 1;
    SetProjection(width, height);
}

void GameWindow::ToggleFullScreen()
{
    if (WindowManagerOffersFullScreen())
    {
        glutFullScreenToggle();
        return;
    }
    if (!CoveringScreen)
    {
        PlaceBeforeFullScreen = {glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y),
                                 glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        glutPositionWindow(0, 0);
        glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    }
    else
    {
        glutPositionWindow(PlaceBeforeFullScreen.x, PlaceBeforeFullScreen.y);
        glutReshapeWindow(PlaceBeforeFullScreen.width, PlaceBeforeFullScreen.height);
    }
    CoveringScreen = !CoveringScreen;
}
