#pragma once

#include "arena/MatchEvent.h"
#include "match/ButtonSchedule.h"
#include "match/MatchInput.h"
#include "match/Recording.h"

#include <string>
#include <vector>

struct MatchState;

// Recordings played on the rules alone, nothing drawn, tick by tick as the game's timedemo plays
// them, and match states written out so that two can be compared bit for bit.

// The controls of every tick a timedemo of the recording steps, as the game plays them back: up to
// the frame of an ESC or of a second version's last key, whose keys are never stepped, or through
// a first version's last frame, whose taps acted at once.
std::vector<TickInput> TimedemoTicks(const Recording& recording);

// The commands as taps: each button pressed and not held, so it acts once in the tick.
TickInput Taps(const std::vector<CommandInput>& taps);

// A long match of two players who drive, turn and fire in bursts, the same for the same seed:
// thousands of shots, up to a few hundred bullets in flight at a time, bounces, pods and hits. Its
// keys are a first version's taps, and Rover 1 ends it with ESC at the last tick.
Recording MakeBusyRecording(unsigned seed, long long ticks);

// A recording the game ships, by its path under ZARNOK_ROOT; an unreadable one fails the test.
Recording ReadShippedRecording(const char* path);

// The digest line the timedemo prints for the state.
std::string DigestOf(const MatchState& state);

// Every field, doubles in hexadecimal, so that equal text is equal bits; of the held buttons, which
// are held (their timers show in what the next ticks do).
std::string DescribeState(const MatchState& state);
std::string DescribeEvents(const MatchEvents& events);
