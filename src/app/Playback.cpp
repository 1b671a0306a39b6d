#include "app/Playback.h"

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "app/KeyBindings.h"
#include "assets/FilePath.h"
#include "match/Recording.h"
#include "match/SceneDigest.h"

#include <GL/freeglut.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

static const int refusedExitStatus = 2;
static const int timedemoExitStatus = 0;
static const char* const demoFile = "data\\demo.rec";

// A jump in a replay is 5 seconds of ticks; a state is kept about every second, so a jump steps
// at most a second's ticks past the nearest one.
static const long long seekTicks = 190;
static const long long checkpointTicks = 38;
static const int pauseKey = ' ';

static const char* recordPath = nullptr;
static RecordingWriter writer;

static Recording replayed;
static std::string replayPath;
static std::size_t nextEvent = 0;
static bool timedemo = false;
static bool replayPaused = false;
static std::chrono::steady_clock::time_point timedemoStart;

// The match as it stood before the recorded keys of its tick, and where those keys start.
struct Checkpoint
{
    long long tick;
    std::size_t nextEvent;
    MatchState state;
    HeldKeys keys;
};

static std::vector<Checkpoint> checkpoints;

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

void RecordGivenKey(KeyKind kind, int code, KeyAction action)
{
    if (writer.IsOpen() && !writer.Write(KeyEvent{game->GetTicksRun(), kind, code, action}))
    {
        // The match goes on unrecorded; what was written so far still replays.
        std::perror((std::string("zarnok: ") + recordPath + ": recording stopped").c_str());
    }
}

// Written down before the game acts on it, so even the ESC that ends the game is kept.
static void RecordKey(KeyKind kind, int code, KeyAction action)
{
    const int recorded = RecordedKey(kind, code);
    if (recorded >= 0)
    {
        RecordGivenKey(kind, recorded, action);
    }
    ActOnKey(kind, code, action);
}

static void FinishTimedemo()
{
    const std::chrono::steady_clock::duration elapsed =
        std::chrono::steady_clock::now() - timedemoStart;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double rate = seconds > 0.0 ? framesDrawn / seconds : 0.0;
    std::printf("timedemo: %lld frames in %.3f s, %.1f frames/s\n", framesDrawn, seconds, rate);
    const RobotList& robots = game->GetMatch().GetState().Robots;
    std::printf(
        "%s\n",
        SceneDigest(robots.Get(0), robots.Get(1), game->GetMatch().GetState().Bullets).c_str());
    std::fflush(stdout);
    std::exit(timedemoExitStatus);
}

static long long LastRecordedTick()
{
    return replayed.events.empty() ? 0 : replayed.events.back().frame;
}

static void KeepCheckpoint()
{
    const long long tick = game->GetTicksRun();
    if (tick % checkpointTicks != 0 || (!checkpoints.empty() && checkpoints.back().tick >= tick))
    {
        return;
    }
    checkpoints.push_back(
        Checkpoint{tick, nextEvent, game->GetMatch().GetState(), game->GetKeys()});
}

// Stepping through ticks already seen: the camera stays the viewer's, and nothing is printed
// again.
static void StepQuietlyTo(long long target)
{
    const std::vector<KeyEvent>& events = replayed.events;
    while (game->GetTicksRun() < target)
    {
        KeepCheckpoint();
        while (nextEvent < events.size() && events[nextEvent].frame <= game->GetTicksRun())
        {
            const KeyEvent& event = events[nextEvent++];
            ActOnMatchKey(event.kind, event.code, event.action);
        }
        game->StepQuietly();
    }
}

static void SeekTo(long long target)
{
    if (target < 0)
    {
        target = 0;
    }
    // Never past the last recorded key, so an ESC at the end runs only when played.
    if (target > LastRecordedTick())
    {
        target = LastRecordedTick();
    }
    if (target < game->GetTicksRun() && !checkpoints.empty())
    {
        std::size_t found = 0;
        for (std::size_t i = 0; i < checkpoints.size(); i++)
        {
            if (checkpoints[i].tick <= target)
            {
                found = i;
            }
        }
        const Checkpoint& from = checkpoints[found];
        game->Restore(from.state, from.keys, from.tick);
        nextEvent = from.nextEvent;
    }
    StepQuietlyTo(target);
    game->ResyncDisplay();
    glutPostRedisplay();
}

static void SetReplayPaused(bool paused)
{
    replayPaused = paused;
    frameStep = paused ? DrawGame : StepGame;
    game->GetHud().SetPaused(paused || game->IsPaused());
    game->PauseSound(paused || game->IsPaused());
    PauseFrameLoop(paused || game->IsPaused());
}

static void EscapeOnly(KeyKind kind, int code, KeyAction action)
{
    if (IsEscapeKey(kind, code) && action != KeyRelease)
    {
        ActOnKey(kind, code, action);
    }
}

// While a recording plays, the viewer may look around, pause and jump; every other key could
// only make the match differ from the recording.
static void ReplayViewerKey(KeyKind kind, int code, KeyAction action)
{
    if (action == KeyRelease)
    {
        return;
    }
    // The viewer's camera keys move it once a press; holding them is for the players.
    if (IsEscapeKey(kind, code) || IsCameraKey(kind, code))
    {
        if (IsCameraKey(kind, code))
        {
            RunCommand(keyBindings[code]);
        }
        else
        {
            ActOnKey(kind, code, action);
        }
        glutPostRedisplay();
        return;
    }
    if (kind == OrdinaryKey && code == pauseKey)
    {
        SetReplayPaused(!replayPaused);
        return;
    }
    if (kind != SpecialKey)
    {
        return;
    }
    if (IsViewerFunctionKey(code))
    {
        ActOnKey(kind, code, action);
        return;
    }
    const long long now = game->GetTicksRun();
    switch (code)
    {
    case GLUT_KEY_LEFT:
        SeekTo(now - seekTicks);
        break;
    case GLUT_KEY_RIGHT:
        SeekTo(now + seekTicks);
        break;
    case GLUT_KEY_HOME:
        SeekTo(0);
        break;
    default:
        break;
    }
}

// The recorded keys of the tick about to be stepped, in their order; past the last one a
// timedemo ends and a replay hands the match to the keyboard.
static void PlayRecordedKeys()
{
    if (timedemo && framesDrawn == 0)
    {
        timedemoStart = std::chrono::steady_clock::now();
    }
    if (replayPaused)
    {
        return;
    }
    if (!timedemo)
    {
        KeepCheckpoint();
    }
    game->GetHud().SetNewMatchOffered(false);
    const std::vector<KeyEvent>& events = replayed.events;
    while (nextEvent < events.size() && events[nextEvent].frame <= game->GetTicksRun())
    {
        const KeyEvent& event = events[nextEvent++];
        if (timedemo && IsEscapeKey(event.kind, event.code))
        {
            FinishTimedemo();
        }
        ActOnKey(event.kind, event.code, event.action);
    }
    if (nextEvent == events.size())
    {
        if (timedemo)
        {
            FinishTimedemo();
        }
        keyHandler = ActOnKey;
        beforeFrame = NothingBeforeFrame;
        game->GetHud().SetNewMatchOffered(true);
    }
}

static void StartReplay(const std::string& path, bool unpacedReplay)
{
    RecordingError error = {};
    if (!ReadRecording(path.c_str(), replayed, error))
    {
        Refuse(path.c_str(), error);
    }
    if (replayed.cutLine > 0)
    {
        std::fprintf(stderr, "zarnok: %s:%d: the line is cut short; played up to the line before\n",
                     path.c_str(), replayed.cutLine);
    }
    replayPath = path;
    timedemo = unpacedReplay;
    unpaced = unpacedReplay;
    // A timedemo is a measurement: only ESC may stop it early.
    keyHandler = unpacedReplay ? EscapeOnly : ReplayViewerKey;
    beforeFrame = PlayRecordedKeys;
}

void StartPlayback(const CommandLine& commandLine)
{
    // The command line lets through at most one of these.
    if (commandLine.recordPath != nullptr)
    {
        recordPath = commandLine.recordPath;
        RecordingError error = {};
        if (!writer.Open(recordPath, error))
        {
            Refuse(recordPath, error);
        }
        keyHandler = RecordKey;
    }
    else if (commandLine.replayPath != nullptr)
    {
        StartReplay(commandLine.replayPath, false);
    }
    else if (commandLine.timedemoPath != nullptr)
    {
        StartReplay(commandLine.timedemoPath, true);
    }
    else if (commandLine.demo)
    {
        StartReplay(LocalPath(demoFile), false);
    }
}
