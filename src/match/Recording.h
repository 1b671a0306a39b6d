#pragma once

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
};

// Why a recording was refused; line is 0 when the fault is not on one line.
struct RecordingError
{
    int line;
    std::string fault;
};

// What the writer writes.
extern const char* const recordingHeader;
// Larger frame numbers are refused: at the game's tick this is longer than anyone plays.
extern const long long maxRecordedFrame;

bool IsRecordableKey(KeyKind kind, int code);
// The event's line, newline included.
std::string FormatKeyEvent(const KeyEvent& event);

// Reads the whole text; on failure the recording holds what came before the fault.
bool ParseRecording(const char* text, std::size_t size, Recording& recording,
                    RecordingError& error);
// Reads a regular file; a missing, unreadable or damaged one is refused.
bool ReadRecording(const char* path, Recording& recording, RecordingError& error);

// Writes a recording as it happens, every event flushed at once so a game that is killed keeps
// each event it acted on.
class RecordingWriter
{
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates the file with its header; an existing file is never overwritten.
    bool Open(const char* path, RecordingError& error);
    // False once a write has failed; the writer then stops writing.
    bool Write(const KeyEvent& event);
    bool IsOpen() const { return File != nullptr; }

private:
    bool Put(const std::string& text);

    std::FILE* File = nullptr;
};
