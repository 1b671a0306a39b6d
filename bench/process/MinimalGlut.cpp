// The least a GLUT program can do to show the game's window: open it with the same mode, place
// and size, and draw cleared frames. Three uses, all beside the real game:
//
//   zarnok_minimal_glut         draws one cleared frame and ends (the start-up reference)
//   zarnok_minimal_glut --tick  draws a cleared frame on every tick of the game's rule, sleeping
//                               in between, until it is stopped (the pacing reference: how late
//                               the machine lets a sleeping loop wake, with nothing else to do)
//   zarnok_minimal_glut --unpaced N
//                               draws N cleared frames one after another, as a timedemo draws
//                               its frames, and prints "N frames in S s" (the timedemo reference)

#include <GL/freeglut.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

static const int windowX = 100;
static const int windowY = 100;
static const int windowWidth = 640;
static const int windowHeight = 480;
static const char* const windowTitle = "Zarnok Game";

// The game's tick: a frame is due once the whole milliseconds since the last tick exceed 25.
static const long long tickMilliseconds = 25;

static const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
static long long lastTick = 0;
static bool framePending = true;

static long long Milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 programStart)
        .count();
}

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

static long long unpacedFrames = 0;
static long long unpacedDrawn = 0;
static std::chrono::steady_clock::time_point unpacedStart;

static void UnpacedLoop()
{
    if (unpacedDrawn == 0)
    {
        unpacedStart = std::chrono::steady_clock::now();
    }
    if (unpacedDrawn == unpacedFrames)
    {
        const std::chrono::duration<double> elapsed =
            std::chrono::steady_clock::now() - unpacedStart;
        std::printf("%lld frames in %.3f s\n", unpacedDrawn, elapsed.count());
        std::exit(0);
    }
    DrawClearedFrame();
    glutPostRedisplay();
    unpacedDrawn++;
}

static void TickLoop()
{
    if (framePending)
    {
        DrawClearedFrame();
        framePending = false;
    }
    if (Milliseconds() - lastTick > tickMilliseconds)
    {
        framePending = true;
        lastTick = Milliseconds();
        return;
    }
    std::this_thread::sleep_until(programStart +
                                  std::chrono::milliseconds(lastTick + tickMilliseconds + 1));
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
    void (*loop)() = DrawOneFrameAndEnd;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
    {
        loop = TickLoop;
    }
    else if (argc > 2 && std::strcmp(argv[1], "--unpaced") == 0)
    {
        unpacedFrames = std::atoll(argv[2]);
        loop = UnpacedLoop;
    }
    glutDisplayFunc(loop);
    glutIdleFunc(loop);
    glutMainLoop();
    return 0;
}
