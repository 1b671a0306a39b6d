#include "app/Playback.h"

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/KeyBindings.h"
#include "app/Recording.h"
#include "app/Scene.h"
#include "app/SceneDigest.h"
#include "arena/Arena.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

static const int refusedExitStatus = 2;
static const int timedemoExitStatus = 0;

static const char* recordPath = nullptr;
static RecordingWriter writer;

static Recording replayed;
static std::size_t nextEvent = 0;
static bool timedemo = false;
static std::chrono::steady_clock::time_point timedemoStart;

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

// Written down before the game acts on it, so even the ESC that ends the game is kept.
static void RecordKey(KeyKind kind, int code)
{
    if (writer.IsOpen() && !writer.Write(KeyEvent{framesDrawn, kind, code}))
    {
        // The match goes on unrecorded; what was written so far still replays.
        std::perror((std::string("zarnok: ") + recordPath + ": recording stopped").c_str());
    }
    ActOnKey(kind, code);
}

// While a recording plays, the keyboard could only make the match differ from it.
static void IgnoreAllButEscape(KeyKind kind, int code)
{
    if (IsEscapeKey(kind, code))
    {
        ActOnKey(kind, code);
    }
}

static void FinishTimedemo()
{
    const std::chrono::steady_clock::duration elapsed =
        std::chrono::steady_clock::now() - timedemoStart;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double rate = seconds > 0.0 ? framesDrawn / seconds : 0.0;
    std::printf("timedemo: %lld frames in %.3f s, %.1f frames/s\n", framesDrawn, seconds, rate);
    std::printf("%s\n", SceneDigest(*robot1, *robot2, arena->GetBullets()).c_str());
    std::fflush(stdout);
    std::exit(timedemoExitStatus);
}

// The recorded keys of the frame about to be drawn, in their order; past the last one a timedemo
// ends and a replay hands the match to the keyboard.
static void PlayRecordedKeys()
{
    if (timedemo && framesDrawn == 0)
    {
        timedemoStart = std::chrono::steady_clock::now();
    }
    const std::vector<KeyEvent>& events = replayed.events;
    while (nextEvent < events.size() && events[nextEvent].frame <= framesDrawn)
    {
        const KeyEvent& event = events[nextEvent++];
        if (timedemo && IsEscapeKey(event.kind, event.code))
        {
            FinishTimedemo();
        }
        ActOnKey(event.kind, event.code);
    }
    if (nextEvent == events.size())
    {
        if (timedemo)
        {
            FinishTimedemo();
        }
        keyHandler = ActOnKey;
        beforeFrame = NothingBeforeFrame;
    }
}

static void StartReplay(const char* path, bool unpacedReplay)
{
    RecordingError error = {};
    if (!ReadRecording(path, replayed, error))
    {
        Refuse(path, error);
    }
    timedemo = unpacedReplay;
    unpaced = unpacedReplay;
    keyHandler = IgnoreAllButEscape;
    beforeFrame = PlayRecordedKeys;
}

void StartPlayback(const CommandLine& commandLine)
{
    // The command line lets through at most one of the three.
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
}
