#pragma once

#include "match/MatchInput.h"
#include "match/Recording.h"

#include <cstddef>
#include <vector>

// A recording's words for the controls: the keys the default bindings give each button, GLUT's
// codes for the match's function keys, and ESC. A recording made on any layout, or on pads, keeps
// these, so it replays the same everywhere.
extern const int recordedButtonKeys[playerRobots][robotCommandCount];
const int recordedNewMatchKey = 2; // F2, a special key
const int recordedPauseKey = 3;    // F3, a special key
const int recordedEscapeKey = 27;

// A recording played back as the controls of each tick. The events of a tick are taken before it
// is stepped: a press holds its button and counts as pressed, a release lets go, and a first
// version's key is a tap, pressed and not held. A press of a button already held changes nothing,
// as it never could at the keys. A tick's pauses are taken together: a pause and its end within one
// tick, which is how a paused game was recorded, leave the match running.
//
// A plain value: a copy, kept beside a saved match, plays on from where it was.
class RecordedControls
{
public:
    // The recording must outlive it.
    explicit RecordedControls(const Recording& recording);

    // The tick's controls, replacing what the input held; once a tick, in increasing order.
    void Take(long long tick, TickInput& input);
    // Whether ESC falls on this tick; nothing after it is ever played.
    bool EndsAt(long long tick) const;
    // The ticks a timedemo steps: up to the tick of ESC, or of the last event. A first version's
    // last tick is stepped too, since its keys were taps that acted at once.
    long long PlayedTicks() const;
    // Whether every event has been taken.
    bool IsOver() const { return Next >= Events->size(); }
    long long LastTick() const;

private:
    const std::vector<KeyEvent>* Events;
    std::size_t Next = 0;
    unsigned char Held[playerRobots] = {0, 0};
};

// Writes the controls each tick was stepped with as a recording's key events: a press where a
// button went down or was pressed again, a release where it came up, so that RecordedControls
// gives back the same controls tick for tick.
class ControlsAsKeys
{
public:
    // The tick's rovers' controls and its match buttons.
    void Add(long long tick, const TickInput& input, std::vector<KeyEvent>& events);

private:
    unsigned char Held[playerRobots] = {0, 0};
};

// The match buttons alone, for a press that came while no tick was stepped (a paused game).
void MatchButtonsAsKeys(long long tick, bool newMatch, bool pause, std::vector<KeyEvent>& events);
