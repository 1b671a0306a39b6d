#include "app/CommandLine.h"
#include "app/DataRoot.h"
#include "app/Game.h"
#include "app/MatchRecorder.h"
#include "app/Replay.h"
#include "app/Window.h"
#include "assets/FilePath.h"
#include "assets/PrintableText.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

static const int refusedExitStatus = 2;

// The one pointer GLUT's callbacks need; the game lives until the program ends, however it ends.
static Game* game = nullptr;

static void KeyDown(unsigned char key, int, int)
{
    game->KeyDown(OrdinaryKey, key, (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0);
}

static void KeyUp(unsigned char key, int, int)
{
    game->KeyUp(OrdinaryKey, key);
}

static void SpecialKeyDown(int key, int, int)
{
    game->KeyDown(SpecialKey, key);
}

static void SpecialKeyUp(int key, int, int)
{
    game->KeyUp(SpecialKey, key);
}

static void Idle()
{
    game->Idle();
}

static void Reshape(int width, int height)
{
    game->Reshape(width, height);
}

static void Refuse(const char* path, const RecordingError& error)
{
    if (error.line > 0)
    {
        std::fprintf(stderr, "zarnok: %s:%d: %s\n", path, error.line, error.fault.c_str());
    }
    else
    {
        std::fprintf(stderr, "zarnok: %s: %s\n", path, error.fault.c_str());
    }
    std::exit(refusedExitStatus);
}

// Read, or created, before the window opens: a bad file ends the program with one line on stderr
// and status 2 without a window ever showing. The command line lets through at most one.
static std::unique_ptr<Replay> OpenReplay(const CommandLine& commandLine)
{
    const std::string path = commandLine.replayPath     ? commandLine.replayPath
                             : commandLine.timedemoPath ? commandLine.timedemoPath
                             : commandLine.demo         ? Replay::DemoPath()
                                                        : std::string();
    if (path.empty())
    {
        return nullptr;
    }
    std::unique_ptr<Replay> replay(new Replay());
    RecordingError error = {};
    if (!replay->Load(path.c_str(), error))
    {
        Refuse(path.c_str(), error);
    }
    if (replay->CutLine() > 0)
    {
        std::fprintf(stderr, "zarnok: %s:%d: the line is cut short; played up to the line before\n",
                     PrintableText(path).c_str(), replay->CutLine());
    }
    return replay;
}

static std::unique_ptr<MatchRecorder> OpenRecorder(const CommandLine& commandLine)
{
    if (commandLine.recordPath == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<MatchRecorder> recorder(new MatchRecorder());
    RecordingError error = {};
    if (!recorder->Open(commandLine.recordPath, error, commandLine.rules))
    {
        Refuse(commandLine.recordPath, error);
    }
    return recorder;
}

int main(int argc, char** argv)
{
    // Every console line goes out as it is written, so a log the output is sent to keeps it even
    // when the game is killed. Standard error is unbuffered already.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const CommandLine commandLine = ParseCommandLine(&argc, argv);
    const std::string dataRoot = FindDataRoot();
    SetDataRoot(dataRoot);
    std::unique_ptr<Replay> replay = OpenReplay(commandLine);
    std::unique_ptr<MatchRecorder> recorder = OpenRecorder(commandLine);
    InitWindow(&argc, argv);
    InitRenderState();
    SetProjection(windowWidth, windowHeight);
    game = new Game();
    game->SetIdleCallback(Idle);
    game->Begin(commandLine, std::move(replay), std::move(recorder));
    // Every key is tracked down and up, and held keys repeat on the game's own ticks; the X
    // server's repeats are passed over (see InitWindow).
    glutKeyboardFunc(KeyDown);
    glutKeyboardUpFunc(KeyUp);
    glutSpecialFunc(SpecialKeyDown);
    glutSpecialUpFunc(SpecialKeyUp);
    glutReshapeFunc(Reshape);
    // One callback for both, so a frame is drawn only when the tick says one is due.
    glutIdleFunc(Idle);
    glutDisplayFunc(Idle);
    // Last before the loop: the sound's opening keeps standard error quiet while it finds a
    // device, so nothing else may write there meanwhile. A timedemo measures the drawing alone,
    // so it never opens a sound device.
    if (commandLine.timedemoPath == nullptr)
    {
        game->OpenSound(dataRoot, commandLine.mute);
    }
    glutMainLoop();
    return 0;
}
