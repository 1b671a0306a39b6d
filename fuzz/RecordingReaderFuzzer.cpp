#include "match/RecordedControls.h"
#include "match/Recording.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

static const unsigned char allButtons = (1u << robotCommandCount) - 1;

// The recording played as controls at the ticks of its keys (nothing changes between them), and
// those controls written back as keys: they must play back the same, each within the buttons a
// rover has.
static void PlayAsControls(const Recording& recording)
{
    std::vector<long long> ticks;
    for (const KeyEvent& event : recording.events)
    {
        if (ticks.empty() || ticks.back() != event.frame)
        {
            ticks.push_back(event.frame);
        }
    }
    RecordedControls played(recording);
    Recording written;
    ControlsAsKeys writer;
    std::vector<TickInput> inputs(ticks.size());
    for (size_t i = 0; i < ticks.size(); i++)
    {
        played.Take(ticks[i], inputs[i]);
        for (const RobotControls& controls : inputs[i].robots)
        {
            if ((controls.held | controls.pressed) & ~allButtons)
            {
                __builtin_trap();
            }
        }
        writer.Add(ticks[i], inputs[i], written.events);
    }
    RecordedControls again(written);
    for (size_t i = 0; i < ticks.size(); i++)
    {
        TickInput input;
        again.Take(ticks[i], input);
        for (int robot = 0; robot < playerRobots; robot++)
        {
            // A first version's further taps of a key within a tick are its own: written again,
            // a key counts once a tick.
            const RobotControls& a = input.robots[robot];
            const RobotControls& b = inputs[i].robots[robot];
            if (a.held != b.held || a.pressed != b.pressed)
            {
                __builtin_trap();
            }
        }
        if (input.newMatch != inputs[i].newMatch || input.pause != inputs[i].pause)
        {
            __builtin_trap();
        }
    }
}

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
    std::string written = std::string(taps ? firstVersionRecordingHeader : recordingHeader) + "\n";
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
    PlayAsControls(recording);
    return 0;
}
