#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A recorded match is the keys that reached the game and the frame each came before: the game
// does the same with the same keys, so this is all a replay needs. The file is text:
//
//     zarnok-recording 1
//     # a comment, ignored like an empty line
//     0 key 100
//     41 special 101
//
// Each event is the number of frames drawn before the key, "key" for an ordinary key code (8
// bits, ESC is 27) or "special" for a GLUT special-key code, and the code. Frames never go back.

enum KeyKind
{
    OrdinaryKey,
    SpecialKey
};

struct KeyEvent
{
    long long frame;
    KeyKind kind;
    int code;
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
