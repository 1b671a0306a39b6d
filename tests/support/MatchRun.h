#pragma once

#include "arena/MatchEvent.h"
#include "match/MatchInput.h"
#include "match/Recording.h"

#include <string>
#include <vector>

struct MatchState;

// Recordings played on the rules alone, nothing drawn, tick by tick as the game's timedemo plays
// them, and match states written out so that two can be compared bit for bit.

// The players' keys as the game binds them; false for every other key, which leaves the match
// alone.
bool RecordedCommand(const KeyEvent& event, CommandInput& command);

// The input of every tick a timedemo of the recording steps. It takes the keys of a frame before
// stepping it, and ends before stepping the frame of an ESC or of the last key, so the keys of
// that frame are never stepped. A press runs its command and then repeats it on the held keys'
// schedule until its release, as in the game; a tap runs it once.
std::vector<TickInput> TimedemoTicks(const Recording& recording);

// A long match of two players who drive, turn and fire in bursts, the same for the same seed:
// thousands of shots, hundreds of bullets in flight at a time, bounces, pods and hits. Rover 1
// ends it with ESC at the last tick.
Recording MakeBusyRecording(unsigned seed, long long ticks);

// A recording the game ships, by its path under ZARNOK_ROOT; an unreadable one fails the test.
Recording ReadShippedRecording(const char* path);

// The digest line the timedemo prints for the state.
std::string DigestOf(const MatchState& state);

// Every field, doubles in hexadecimal, so that equal text is equal bits.
std::string DescribeState(const MatchState& state);
std::string DescribeEvents(const MatchEvents& events);
