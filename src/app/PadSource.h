#pragma once

#include "app/PadLayout.h"
#include "match/ControlSource.h"

#include <string>
#include <vector>

struct _SDL_GameController;

// Game pads through SDL's game controller API, with no SDL window: the window is GLUT's. Read once
// a tick, as the keyboard is, into the same controls: the first pad drives Rover 1, the second
// Rover 2, and a pad plugged in later takes the first rover without one. A stick counts as pushed
// past half its travel and lets go only below 40 %, so a thumb resting at the edge does not
// chatter.
class PadSource : public ControlSource
{
public:
    PadSource() = default;
    ~PadSource();
    PadSource(const PadSource&) = delete;
    PadSource& operator=(const PadSource&) = delete;

    // Starts SDL's game controller subsystem; false, with SDL's reason, when it cannot. A mapping
    // file, where one is named and exists, extends SDL's database; SDL_GAMECONTROLLERCONFIG, read
    // by SDL itself, does too.
    bool Start(const std::string& mappingsPath, std::string& problem);
    bool IsRunning() const { return Running; }
    void SetLayout(const PadLayout& layout) { Layout = layout; }
    const PadLayout& GetLayout() const { return Layout; }
    // Every pad drives this rover, as against the computer or over the network; -1 gives each
    // pad its own rover again.
    void DriveOneRover(int rover) { OneRover = rover; }
    // A pad pulled out pauses a match at one keyboard; over the network it does not.
    void SetPauseOnLoss(bool pause) { PauseOnLoss = pause; }

    // Start is a pause; Back a new match once the match is over.
    void Give(const MatchState& state, TickInput& input) override;
    // While paused only Start and Back act, and a pad pulled out pauses nothing more.
    void GiveWhilePaused(const MatchState& state, TickInput& input);

    // A pad taken by a rover, or lost, since the last call.
    struct Change
    {
        int rover;
        bool connected;
        std::string padName;
    };
    std::vector<Change> TakeChanges();
    bool HasPad(int rover) const;
    // Whether a pad has been on since the start, plugged in still or not.
    bool HadAPad() const { return HadPad; }

private:
    struct Pad
    {
        _SDL_GameController* controller = nullptr;
        int id = -1;
        // The inputs on now, and those that came on since the last tick, a bit an input.
        unsigned long long on = 0;
        unsigned long long pressed = 0;
        std::string name;
    };

    void Read(const MatchState& state, TickInput& input, bool pauseOnLoss);
    void Add(int deviceIndex);
    bool Remove(int id);
    Pad* PadById(int id);
    void SetInput(Pad& pad, int input, bool on);
    void MoveAxis(Pad& pad, int axis, int value);
    int RoverOfPad(int slot) const { return OneRover >= 0 ? OneRover : slot; }

    Pad Pads[playerRobots];
    PadLayout Layout;
    std::vector<Change> Changes;
    int OneRover = -1;
    bool PauseOnLoss = true;
    bool Running = false;
    bool HadPad = false;
};

// $XDG_CONFIG_HOME/zarnok/gamecontrollerdb.txt, beside the keys file.
std::string DefaultPadMappingsFile();
