#pragma once

#include "app/KeyBindings.h"
#include "match/ControlSource.h"

// The players' keys as controls: each rover row held while its key is down, pressed when its key
// went down since the last tick, and the match's F2 and F3 as presses. It hears only edges, each
// once (the key callbacks pass the X server's repeats over), and knows nothing of GLUT.
class KeyboardSource : public ControlSource
{
public:
    void Press(int row);
    void Release(int row);
    void PressNewMatch() { NewMatch = true; }
    void PressPause() { Pause = true; }
    // The window lost the keyboard: whatever was held is let go, since its release will go
    // elsewhere.
    void LetGo() { HeldRows = 0; }
    // Both sets of keys drive this rover, as against the computer or over the network; -1 gives
    // each set its own rover again.
    void DriveOneRover(int rover) { OneRover = rover; }

    void Give(const MatchState& state, TickInput& input) override;

private:
    unsigned HeldRows = 0;
    unsigned PressedRows = 0;
    bool NewMatch = false;
    bool Pause = false;
    int OneRover = -1;
};
