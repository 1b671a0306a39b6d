#pragma once

#include "match/MatchRules.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A recorded match is the keys that reached the game and the tick each came before: the game
// does the same with the same keys, so this is all a replay needs. The file is text:
//
//     zarnok-recording 2
//     # a comment, ignored like an empty line
//     0 press key 100
//     12 release key 100
//     41 press special 2
//
// Each event is the number of ticks stepped before it, "press" or "release", "key" for an
// ordinary key code (8 bits, ESC is 27) or "special" for a GLUT special-key code, and the code.
// Ticks never go back. A held key repeats on the game's own schedule, so only the press and the
// release are written. Version 1, written before keys could be held, has no press or release:
// "41 key 100" is a key that ran its command once.
//
// A match played by other rules than the first ones is written as version 3: the same events,
// after a second line that names the rules, "rules rounds=3 shots=5". Versions 1 and 2 name no
// rules and play by the first ones, so every recording made before rules could be chosen plays
// as it did.

enum KeyKind
{
    OrdinaryKey,
    SpecialKey
};

enum KeyAction
{
    KeyTap,
    KeyPress,
    KeyRelease
};

struct KeyEvent
{
    long long frame;
    KeyKind kind;
    int code;
    KeyAction action = KeyTap;
};

struct Recording
{
    std::vector<KeyEvent> events;
    // The line the file ends in the middle of, as a full disk or a killed game may leave it, or
    // 0. Its events are the lines before it: what is left of a cut line could read as another
    // event ("7 release key 1" of "7 release key 105").
    int cutLine = 0;
    MatchRules rules;
};

// Why a recording was refused; line is 0 when the fault is not on one line.
struct RecordingError
{
    int line;
    std::string fault;
};

// What the writer writes.
extern const char* const recordingHeader;
// What the writer writes for a match by other rules than the first ones.
extern const char* const rulesRecordingHeader;
// What recordings made before held keys begin with; their keys are taps.
extern const char* const firstVersionRecordingHeader;
// Larger frame numbers are refused: at the game's tick this is longer than anyone plays.
extern const long long maxRecordedFrame;

bool IsRecordableKey(KeyKind kind, int code);
// The event's line, newline included.
std::string FormatKeyEvent(const KeyEvent& event);

// Reads the whole text; on failure the recording holds what came before the fault. A last line
// without its line end is left out and named in cutLine.
bool ParseRecording(const char* text, std::size_t size, Recording& recording,
                    RecordingError& error);
// Reads a regular file; a missing, unreadable or damaged one is refused.
bool ReadRecording(const char* path, Recording& recording, RecordingError& error);

// Writes a recording as it happens, each event's line in one write of its own, so a game that is
// killed keeps each event it acted on and the file ends on a whole line. A write that fails, on a
// full disk say, is cut back to the last whole line.
class RecordingWriter
{
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates the file with its header, which names the rules unless they are the first ones; an
    // existing file is never overwritten, and a file whose header could not be written is
    // removed again.
    bool Open(const char* path, RecordingError& error, const MatchRules& rules = MatchRules());
    // Names other rules in the header while nothing follows it; false once an event does (unless
    // the rules are the same), or when the new header cannot be written.
    bool Restate(const MatchRules& rules);
    // The rules the header names, and whether an event follows it.
    const MatchRules& GetRules() const { return Rules; }
    bool HoldsEvents() const { return Written != HeaderEnd; }
    // False once a write has failed, with errno saying why; the writer then stops writing.
    bool Write(const KeyEvent& event);
    bool IsOpen() const { return File >= 0; }

private:
    bool Put(const std::string& text);

    int File = -1;
    // Where the last whole line ends.
    long long Written = 0;
    // Where the header ends, and the rules it names.
    long long HeaderEnd = 0;
    MatchRules Rules;
};
