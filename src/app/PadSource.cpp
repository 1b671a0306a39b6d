/*
 * Drains SDL's event queue on each read and turns pad state into rover controls. Events update two
 * bit sets in a pad's slot: on, which lasts until release, and pressed, which gathers new presses
 * until the end of the read. The layout then maps those bits to rover rows, merged by OR into
 * whatever the tick's input already holds. Start has to succeed first, as reading and the
 * destructor's clean-up are skipped until then.
 */
#include "app/PadSource.h"

#include "app/ConfigFile.h"

#include "match/MatchState.h"

#include <SDL.h>
#include <fstream>

static const char* const mappingsFileName = "gamecontrollerdb.txt";
// Of an axis's travel, 32767: on past half, off again below 40 %.
static const int axisOnAt = 16384;
static const int axisOffBelow = 13107;

// With 21 buttons and 12 axis halves the last input is 32, one past what a 32-bit mask can hold.
static unsigned long long InputBit(int input)
{
    return 1ull << static_cast<unsigned>(input);
}

PadSource::~PadSource()
{
    if (!Running)
    {
        return;
    }
    // Open controllers are closed before the subsystem they belong to shuts down.
    for (Pad& pad : Pads)
    {
        if (pad.controller != nullptr)
        {
            SDL_GameControllerClose(pad.controller);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PadSource::Start(const std::string& mappingsPath, std::string& problem)
{
    // SDL would turn SIGINT and SIGTERM into a quit event nobody reads, and the game would not end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!mappingsPath.empty() && std::ifstream(mappingsPath.c_str()))
    {
        // A file named in the environment is the player's own and wins over this one.
        SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, mappingsPath.c_str(),
                                SDL_HINT_DEFAULT);
    }
    // The hints are set before this call because SDL loads the mapping file while the subsystem
    // starts.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        problem = SDL_GetError();
        return false;
    }
    Running = true;
    return true;
}

// With OneRover set, any open pad counts for that rover and the other rover has none.
bool PadSource::HasPad(int rover) const
{
    for (int slot = 0; slot < playerRobots; slot++)
    {
        if (Pads[slot].controller != nullptr && RoverOfPad(slot) == rover)
        {
            return true;
        }
    }
    return false;
}

std::vector<PadSource::Change> PadSource::TakeChanges()
{
    std::vector<Change> changes;
    changes.swap(Changes);
    return changes;
}

PadSource::Pad* PadSource::PadById(int id)
{
    for (Pad& pad : Pads)
    {
        if (pad.controller != nullptr && pad.id == id)
        {
            return &pad;
        }
    }
    return nullptr;
}

// A pad beyond the second drives nothing and stays closed.
void PadSource::Add(int deviceIndex)
{
    // An added event carries a device index while later events carry an instance id, so the index
    // is translated to spot a pad that already has a slot.
    if (PadById(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr)
    {
        return;
    }
    for (int slot = 0; slot < playerRobots; slot++)
    {
        Pad& pad = Pads[slot];
        if (pad.controller != nullptr)
        {
            continue;
        }
        // The lowest empty slot is taken, so after the first pad is lost the next one plugged in
        // becomes slot 0. If opening fails, the slot stays empty and no change is noted.
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller == nullptr)
        {
            return;
        }
        pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
        pad.on = 0;
        pad.pressed = 0;
        const char* name = SDL_GameControllerName(pad.controller);
        pad.name = name != nullptr ? name : "a pad";
        Changes.push_back(Change{RoverOfPad(slot), true, pad.name});
        HadPad = true;
        return;
    }
}

// Everything the pad held is let go with it, its presses of this tick too.
bool PadSource::Remove(int id)
{
    for (int slot = 0; slot < playerRobots; slot++)
    {
        Pad& pad = Pads[slot];
        if (pad.controller == nullptr || pad.id != id)
        {
            continue;
        }
        // Noted before the slot is reset, which wipes the name.
        Changes.push_back(Change{RoverOfPad(slot), false, pad.name});
        SDL_GameControllerClose(pad.controller);
        pad = Pad();
        return true;
    }
    return false;
}

void PadSource::SetInput(Pad& pad, int input, bool on)
{
    // A press is a change from off to on. A tap that starts and ends between two reads leaves
    // pressed set and on clear, so it still registers.
    if (on && (pad.on & InputBit(input)) == 0)
    {
        pad.pressed |= InputBit(input);
    }
    pad.on = on ? pad.on | InputBit(input) : pad.on & ~InputBit(input);
}

void PadSource::MoveAxis(Pad& pad, int axis, int value)
{
    // Both halves follow each value: at -20000 the negative half comes on and the positive one
    // goes off, so a stick flung across releases its old side. At 15000 a half keeps whatever
    // state it had.
    for (const bool positive : {false, true})
    {
        const int input = PadAxisInput(axis, positive);
        const int travel = positive ? value : -value;
        const bool wasOn = (pad.on & InputBit(input)) != 0;
        SetInput(pad, input, travel >= (wasOn ? axisOffBelow : axisOnAt));
    }
}

void PadSource::Give(const MatchState& state, TickInput& input)
{
    Read(state, input, PauseOnLoss);
}

void PadSource::GiveWhilePaused(const MatchState& state, TickInput& input)
{
    Read(state, input, false);
}

void PadSource::Read(const MatchState& state, TickInput& input, bool pauseOnLoss)
{
    if (!Running)
    {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        Pad* pad = nullptr;
        switch (event.type)
        {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Remove stands first so that the slot is freed even when a loss does not pause.
            if (Remove(event.cdevice.which) && pauseOnLoss)
            {
                input.pause = true;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad = PadById(event.cbutton.which);
            if (pad != nullptr && event.cbutton.button < padButtonCount)
            {
                SetInput(*pad, PadButtonInput(event.cbutton.button),
                         event.cbutton.state == SDL_PRESSED);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            pad = PadById(event.caxis.which);
            if (pad != nullptr && event.caxis.axis < padAxisCount)
            {
                MoveAxis(*pad, event.caxis.axis, event.caxis.value);
            }
            break;
        default:
            break;
        }
    }
    const bool over = state.Result.outcome != MatchOutcome::Playing;
    for (int slot = 0; slot < playerRobots; slot++)
    {
        Pad& pad = Pads[slot];
        RobotControls& controls = input.robots[RoverOfPad(slot)];
        // The rows follow the slot, the target follows RoverOfPad: with OneRover 0, the second pad
        // still reads Rover 2's rows but drives robots[0].
        const int first = slot * rowsPerRover;
        for (int row = first; row < first + rowsPerRover; row++)
        {
            const unsigned char bit = ButtonBit(ButtonOfRow(row));
            if ((pad.on & Layout.InputsOf(row)) != 0)
            {
                controls.held |= bit;
            }
            if ((pad.pressed & Layout.InputsOf(row)) != 0)
            {
                controls.pressed |= bit;
            }
        }
        input.pause = input.pause || (pad.pressed & InputBit(SDL_CONTROLLER_BUTTON_START)) != 0;
        input.newMatch =
            input.newMatch || (over && (pad.pressed & InputBit(SDL_CONTROLLER_BUTTON_BACK)) != 0);
        // Cleared whether used or not, so a Back pressed during play does not start a new match
        // later.
        pad.pressed = 0;
    }
}

std::string DefaultPadMappingsFile()
{
    return ConfigFilePath(mappingsFileName);
}
