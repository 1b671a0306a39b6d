// The game's own frame loop with nothing of the game in it, beside the real game:
//
//   zarnok_tick_loop --tick     clears, swaps and sleeps on the game's tick until it is stopped
//                               (what the loop costs, and how late the machine lets a sleeping
//                               loop wake, with nothing else to do)
//   zarnok_tick_loop --unpaced N
//                               runs the same loop unpaced, as a timedemo does, for N frames and
//                               prints "N frames in S s" (the timedemo reference)
//   zarnok_tick_loop --replay   builds the game, compiles its opening frame's draw into a display
//                               list and replays that on the tick (the picture's own cost, which
//                               the real loop's CPU is held to)

#include "app/Camera.h"
#include "app/Clock.h"
#include "app/DataRoot.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "app/Window.h"
#include "assets/FilePath.h"
#include "support/SceneReplay.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

static const int windowX = 100;
static const int windowY = 100;
static const char* const windowTitle = "Zarnok Game";

// What the loop draws each frame, on the game's own frame loop and camera.
struct LoopState
{
    FrameLoop frames{realClock};
    Camera camera;
    std::function<void()> scene;
    Game* game = nullptr;
};

static LoopState* loop = nullptr;

static void Idle()
{
    if (loop->frames.FrameDue())
    {
        RenderFrame(loop->camera, loop->scene);
        glutPostRedisplay();
        loop->frames.FrameDrawn();
    }
    loop->frames.AwaitTick();
}

static void RunLoop()
{
    glutDisplayFunc(Idle);
    glutIdleFunc(Idle);
    glutMainLoop();
}

static long long unpacedFrames = 0;
static std::chrono::steady_clock::time_point unpacedStart;

// Timed as a timedemo times itself: from the start of the first frame to the end of the last.
static void CountUnpacedFrames()
{
    const long long framesDrawn = loop->frames.GetFramesDrawn();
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

static std::unique_ptr<SceneReplay> openingFrame;

// The first frame draws as the game's does, and so reads the font into its texture; the second is
// compiled, and every one after it replays that.
static void ReplayOpeningFrame()
{
    if (openingFrame)
    {
        openingFrame->Replay();
    }
    else if (loop->frames.GetFramesDrawn() == 0)
    {
        loop->game->Draw();
    }
    else
    {
        openingFrame.reset(new SceneReplay([]() { loop->game->Draw(); }));
    }
}

static void StartReplayLoop(int* argc, char** argv)
{
    SetDataRoot(FindDataRoot());
    InitWindow(argc, argv);
    InitRenderState();
    SetProjection(windowWidth, windowHeight);
    loop->game = new Game();
    loop->scene = ReplayOpeningFrame;
    RunLoop();
}

int main(int argc, char** argv)
{
    loop = new LoopState();
    if (argc > 1 && std::strcmp(argv[1], "--replay") == 0)
    {
        StartReplayLoop(&argc, argv);
        return 0;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(windowX, windowY);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow(windowTitle);
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0)
    {
        loop->scene = []() {};
    }
    else if (argc > 2 && std::strcmp(argv[1], "--unpaced") == 0)
    {
        unpacedFrames = std::atoll(argv[2]);
        loop->scene = CountUnpacedFrames;
        loop->frames.SetUnpaced(true);
    }
    else
    {
        std::fprintf(stderr, "usage: %s --tick | --unpaced FRAMES | --replay\n", argv[0]);
        return 2;
    }
    RunLoop();
    return 0;
}
