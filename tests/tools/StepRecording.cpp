// Plays a recording on the rules alone, nothing drawn, as the game's timedemo plays it, and prints
// what the game's console would: a line for every defeat, then the frames stepped and the digest
// the match ends on. With --busy it writes the seeded busy match of the tests instead, for the
// game to play.
//
//     zarnok_step_recording FILE
//     zarnok_step_recording --busy SEED TICKS FILE

#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

static const int usageStatus = 2;

// The busy match is taps, each running its command once: a recording of the first version.
static int WriteBusy(const char* seed, const char* ticks, const char* path)
{
    const Recording recording =
        MakeBusyRecording(static_cast<unsigned>(std::atoi(seed)), std::atoll(ticks));
    std::FILE* file = std::fopen(path, "wx");
    if (file == nullptr)
    {
        std::perror(path);
        return 1;
    }
    bool written = std::fprintf(file, "%s\n", firstVersionRecordingHeader) > 0;
    for (const KeyEvent& event : recording.events)
    {
        written = written && std::fputs(FormatKeyEvent(event).c_str(), file) >= 0;
    }
    if (std::fclose(file) != 0 || !written)
    {
        std::perror(path);
        return 1;
    }
    return 0;
}

static int Step(const char* path)
{
    Recording recording;
    RecordingError error = {};
    if (!ReadRecording(path, recording, error))
    {
        std::fprintf(stderr, "%s:%d: %s\n", path, error.line, error.fault.c_str());
        return 1;
    }
    const std::unique_ptr<Level> level = BuildLevel();
    Match match(*level);
    MatchEvents events;
    const std::vector<TickInput> ticks = TimedemoTicks(recording);
    for (const TickInput& input : ticks)
    {
        match.Step(input, events);
        for (const MatchEvent& event : events)
        {
            if (event.kind == EventKind::Defeat)
            {
                std::printf("%s Defeated!\n", match.GetState().Robots.Get(event.robot).GetName());
            }
        }
    }
    std::printf("stepped: %zu frames\n%s\n", ticks.size(), DigestOf(match.GetState()).c_str());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--busy") == 0)
    {
        return WriteBusy(argv[2], argv[3], argv[4]);
    }
    if (argc == 2)
    {
        return Step(argv[1]);
    }
    std::fprintf(stderr, "usage: %s FILE | --busy SEED TICKS FILE\n", argv[0]);
    return usageStatus;
}
