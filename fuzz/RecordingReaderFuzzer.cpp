#include "match/Recording.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Recording recording;
    RecordingError error = {};
    if (!ParseRecording(reinterpret_cast<const char*>(data), size, recording, error))
    {
        return 0;
    }
    // What was accepted is what the game can replay: frames that never go back, known keys, and
    // lines that read back to the same events once written out again, in the version they came
    // in: taps are the first version's, presses and releases the second's.
    const bool taps = !recording.events.empty() && recording.events[0].action == KeyTap;
    std::string written =
        std::string(taps ? firstVersionRecordingHeader : recordingHeader) + "\n";
    long long lastFrame = 0;
    for (const KeyEvent& event : recording.events)
    {
        if (event.frame < lastFrame || event.frame > maxRecordedFrame ||
            !IsRecordableKey(event.kind, event.code))
        {
            __builtin_trap();
        }
        lastFrame = event.frame;
        written += FormatKeyEvent(event);
    }
    Recording again;
    if (!ParseRecording(written.data(), written.size(), again, error) ||
        again.events.size() != recording.events.size())
    {
        __builtin_trap();
    }
    for (size_t i = 0; i < again.events.size(); i++)
    {
        const KeyEvent& a = recording.events[i];
        const KeyEvent& b = again.events[i];
        if (a.frame != b.frame || a.kind != b.kind || a.code != b.code || a.action != b.action)
        {
            __builtin_trap();
        }
    }
    return 0;
}
