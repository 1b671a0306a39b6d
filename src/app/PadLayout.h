#pragma once

#include "app/KeyBindings.h"

#include <string>
#include <vector>

// A pad's inputs by SDL's game controller names: each button ("a", "dpup", "leftshoulder"), and
// each axis pushed one way ("-leftx", "+lefty"; a trigger, which goes one way only, by its bare
// name, "righttrigger"). An input is its index: the buttons first, then two halves an axis.
const int padButtonCount = 21;
const int padAxisCount = 6;
const int padInputCount = padButtonCount + 2 * padAxisCount;

int PadButtonInput(int button);
int PadAxisInput(int axis, bool positive);
// -1 for a name SDL does not give.
int PadInputByName(const std::string& name);
std::string PadInputName(int input);

// Which pad inputs drive which rover row: the first pad Rover 1's rows, the second Rover 2's.
// Start pauses and Back asks for a new match on either pad; they are not rebound.
class PadLayout
{
public:
    PadLayout();

    // The keys file's pad lines over the defaults; every other line is the key bindings'. A row
    // named there drives only the inputs named, and an input it takes leaves the rows not named.
    // A bad pad line is reported on stderr with the file and line, and leaves that row's default.
    void Read(const std::string& path);

    // The inputs of a rover row, a bit an input.
    unsigned long long InputsOf(int row) const { return Inputs[row]; }
    // The layout in force, for F1's help.
    std::vector<std::string> ControlsText() const;

private:
    unsigned long long Inputs[roverRows];
};
