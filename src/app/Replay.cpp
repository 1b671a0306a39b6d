/*
 * Feeds a recording into each tick's input, moving the tick counter and the place in the recorded
 * events together on load, rewind and restore.
 */
#include "app/Replay.h"

#include "assets/FilePath.h"

static const char* const demoFile = "data\\demo.rec";

std::string Replay::DemoPath()
{
    return LocalPath(demoFile);
}

void Replay::Rewind()
{
    Controls = RecordedControls(Played);
    Tick = 0;
}

bool Replay::Load(const char* path, RecordingError& error)
{
    if (!ReadRecording(path, Played, error))
    {
        return false;
    }
    Controls = RecordedControls(Played);
    Tick = 0;
    return true;
}

void Replay::Give(const MatchState&, TickInput& input)
{
    TickInput recorded;
    // The tick is passed before it advances, so the first call after Load plays tick 0.
    Controls.Take(Tick++, recorded);
    MergeTickInput(input, recorded);
}

void Replay::Restore(const Position& position)
{
    Tick = position.tick;
    Controls = position.controls;
}
