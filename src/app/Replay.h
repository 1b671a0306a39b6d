#pragma once

#include "match/ControlSource.h"
#include "match/RecordedControls.h"
#include "match/Recording.h"

#include <string>

// A recording played back as the rovers' controls, tick by tick, for a replay the viewer watches
// or a timedemo that measures. It is read whole before the window opens.
class Replay : public ControlSource
{
public:
    Replay() : Controls(Played) {}
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // False, with the fault, for a missing, unreadable or damaged file.
    bool Load(const char* path, RecordingError& error);
    // The demo match the game ships, from its data folder wherever it is installed.
    static std::string DemoPath();
    // Back to the first tick, as the demo behind the menu does when it ends.
    void Rewind();

    void Give(const MatchState& state, TickInput& input) override;

    // Where the replay stands, to keep beside a saved match and go back to.
    struct Position
    {
        long long tick;
        RecordedControls controls;
    };
    Position Save() const { return Position{Tick, Controls}; }
    void Restore(const Position& position);

    // ESC is recorded at the tick about to be played: it ends the replay there.
    bool EndsNow() const { return Controls.EndsAt(Tick); }
    // Every event played: the keyboard takes over.
    bool IsOver() const { return Controls.IsOver(); }
    // The ticks a timedemo of it steps.
    long long PlayedTicks() const { return Controls.PlayedTicks(); }
    long long LastTick() const { return Controls.LastTick(); }
    // The line whose end was missing, left out as the writer may have been cut off in it; 0 when
    // every line was whole.
    int CutLine() const { return Played.cutLine; }
    // What the match was played by.
    const MatchRules& GetRules() const { return Played.rules; }

private:
    Recording Played;
    RecordedControls Controls;
    long long Tick = 0;
};
