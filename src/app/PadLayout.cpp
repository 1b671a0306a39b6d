/*
 * Decides which pad inputs drive each rover row. Every button and each half of an axis has a
 * number, and a row's inputs are a 64-bit mask with one bit for each number. The constructor fills
 * the masks with defaults, Read replaces them from the key bindings' file, and ControlsText turns
 * them back into names for the help. Names are looked up through SDL, so the file uses SDL's own.
 * Within one rover, Read keeps an input from driving two rows.
 */
#include "app/PadLayout.h"

#include <SDL.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// SDL's enum values are used directly as input numbers, so building against an SDL with other
// counts has to fail here instead of shifting the axis inputs.
static_assert(padButtonCount == SDL_CONTROLLER_BUTTON_MAX, "a pad input for every SDL button");
static_assert(padAxisCount == SDL_CONTROLLER_AXIS_MAX, "two pad inputs for every SDL axis");
static_assert(padInputCount <= 64, "a row's inputs fit one mask");

// The key bindings read the same file first and say what is wrong with one too large or too long
// a line; here such a file or line is only passed over.
static const off_t largestKeysFile = 64 * 1024;
static const std::size_t longestLine = 256;

static unsigned long long InputBit(int input)
{
    // 1ull, because a plain int is too narrow for the shift from input 31 on.
    return 1ull << static_cast<unsigned>(input);
}

static bool IsTrigger(int axis)
{
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

int PadButtonInput(int button)
{
    return button;
}

int PadAxisInput(int axis, bool positive)
{
    // Axis halves follow the buttons in pairs, negative first: axis 1 gives padButtonCount + 2 and
    // padButtonCount + 3.
    return padButtonCount + 2 * axis + (positive ? 1 : 0);
}

// Returns -1 for a name that fits nothing. Buttons and triggers go by their plain names, a trigger
// being its positive half; a stick axis needs a sign, so leftx alone is refused while -leftx is
// accepted.
int PadInputByName(const std::string& name)
{
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID)
    {
        return PadButtonInput(button);
    }
    const SDL_GameControllerAxis trigger = SDL_GameControllerGetAxisFromString(name.c_str());
    if (trigger != SDL_CONTROLLER_AXIS_INVALID && IsTrigger(trigger))
    {
        return PadAxisInput(trigger, true);
    }
    if (name.size() < 2 || (name[0] != '-' && name[0] != '+'))
    {
        return -1;
    }
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str() + 1);
    if (axis == SDL_CONTROLLER_AXIS_INVALID || IsTrigger(axis))
    {
        return -1;
    }
    return PadAxisInput(axis, name[0] == '+');
}

// Undoes the numbering of PadAxisInput: an odd offset past the buttons is a positive half. The
// input must lie from 0 to padInputCount - 1, since SDL returns null for an unknown button or axis
// and no string can be built from that.
std::string PadInputName(int input)
{
    if (input < padButtonCount)
    {
        return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input));
    }
    const int axis = (input - padButtonCount) / 2;
    const bool positive = (input - padButtonCount) % 2 == 1;
    const std::string name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    if (IsTrigger(axis))
    {
        return name;
    }
    return (positive ? "+" : "-") + name;
}

// Either pad's rows, in RobotCommand's order. Up on a stick is its negative half.
static unsigned long long DefaultInputs(RobotCommand button)
{
    switch (button)
    {
    case RobotCommand::Faster:
        return InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_DPAD_UP)) |
               InputBit(PadAxisInput(SDL_CONTROLLER_AXIS_LEFTY, false)) |
               InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    case RobotCommand::Slower:
        return InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) |
               InputBit(PadAxisInput(SDL_CONTROLLER_AXIS_LEFTY, true)) |
               InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    case RobotCommand::TurnLeft:
        return InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) |
               InputBit(PadAxisInput(SDL_CONTROLLER_AXIS_LEFTX, false));
    case RobotCommand::TurnRight:
        return InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) |
               InputBit(PadAxisInput(SDL_CONTROLLER_AXIS_LEFTX, true));
    case RobotCommand::Fire:
        return InputBit(PadButtonInput(SDL_CONTROLLER_BUTTON_A)) |
               InputBit(PadAxisInput(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true));
    }
    return 0;
}

PadLayout::PadLayout()
{
    for (int row = 0; row < roverRows; row++)
    {
        Inputs[row] = DefaultInputs(ButtonOfRow(row));
    }
}

static std::string Trimmed(const std::string& text)
{
    // The carriage return is a blank too, so a file with Windows line ends reads the same.
    static const char* const blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
    {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

static int RowByName(const std::string& name)
{
    // Searches every row, not just the rovers', so that Read can tell an unknown name from a row
    // that takes no pad input.
    for (int row = 0; row < bindingRows; row++)
    {
        if (name == RowName(row))
        {
            return row;
        }
    }
    return -1;
}

// The inputs a value names, or false with the fault.
static bool InputsByValue(const std::string& value, unsigned long long& inputs, std::string& fault)
{
    std::istringstream words(value);
    std::string word;
    inputs = 0;
    while (words >> word)
    {
        const int input = IsPadBinding(word)
                              ? PadInputByName(word.substr(std::string(padBindingPrefix).size()))
                              : -1;
        // One bad word rejects the whole value; bits of earlier words may already be in inputs, so
        // the caller has to check for a fault first.
        if (input < 0)
        {
            fault = "'" + word +
                    "' is not a pad input (pad: and a button such as a or dpup, a trigger, or an "
                    "axis's half such as -leftx)";
            return false;
        }
        inputs |= InputBit(input);
    }
    return true;
}

void PadLayout::Read(const std::string& path)
{
    // Only a small regular file: a pipe or a device would never end, or never open.
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > largestKeysFile)
    {
        return;
    }
    std::ifstream file(path.c_str());
    if (!file)
    {
        return;
    }
    // Gathered apart from Inputs, which keeps its old masks until the whole file is read.
    unsigned long long rebound[roverRows] = {};
    bool named[roverRows] = {};
    std::string text;
    int number = 0;
    while (std::getline(file, text))
    {
        // Counted before any line is skipped, so the messages give the file's true line numbers.
        number++;
        if (text.size() > longestLine)
        {
            continue;
        }
        const std::size_t comment = text.find('#');
        const std::string line = comment == std::string::npos ? text : text.substr(0, comment);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            continue;
        }
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (!IsPadBinding(value))
        {
            continue;
        }
        const int row = RowByName(name);
        std::string fault;
        unsigned long long inputs = 0;
        if (row < 0)
        {
            // The key bindings report an unknown command.
            continue;
        }
        if (!IsRoverRow(row))
        {
            fault = "'" + name + "' takes no pad input (only a rover's rows do)";
        }
        else if (InputsByValue(value, inputs, fault))
        {
            // Only rows of the same rover can clash; with five rows a rover, row 7 is checked
            // against rows 5 to 9. The row that claimed an input first keeps it.
            const int first = RoverOfRow(row) * rowsPerRover;
            for (int other = first; other < first + rowsPerRover; other++)
            {
                if (other != row && (rebound[other] & inputs) != 0)
                {
                    fault = std::string("an input of '") + value + "' drives " + RowName(other) +
                            " already";
                }
            }
        }
        if (!fault.empty())
        {
            std::fprintf(stderr, "zarnok: %s:%d: %s\n", path.c_str(), number, fault.c_str());
            continue;
        }
        // Several lines for one row add up instead of the last one winning.
        rebound[row] |= inputs;
        named[row] = true;
    }
    for (int row = 0; row < roverRows; row++)
    {
        if (named[row])
        {
            Inputs[row] = rebound[row];
            continue;
        }
        // A rebound row takes its inputs from the rows of its rover that were not named.
        const int first = RoverOfRow(row) * rowsPerRover;
        // If fire alone is bound to the right shoulder, faster loses that button but keeps the
        // D-pad and the stick, while fire itself has given up its default A and right trigger.
        for (int other = first; other < first + rowsPerRover; other++)
        {
            Inputs[row] &= ~rebound[other];
        }
    }
}

// Joins the names in input order, buttons before axes: the default turn left reads dpleft/-leftx.
// A row left with no inputs reads as a lone dash.
static std::string InputsText(unsigned long long inputs)
{
    std::string text;
    for (int input = 0; input < padInputCount; input++)
    {
        if ((inputs & InputBit(input)) != 0)
        {
            text += (text.empty() ? "" : "/") + PadInputName(input);
        }
    }
    return text.empty() ? "-" : text;
}

std::vector<std::string> PadLayout::ControlsText() const
{
    static const char* const actions[rowsPerRover] = {"faster", "slower", "turn left", "turn right",
                                                      "fire"};
    // These index both actions and a rover's rows, so actions must keep the row order; this list
    // alone sets the order of printing.
    static const int helpOrder[rowsPerRover] = {0, 1, 4, 2, 3};
    std::vector<std::string> lines;
    lines.push_back("Pads (the first drives Rover 1), start pause, back new match:");
    for (const int button : helpOrder)
    {
        lines.push_back("  " + std::string(actions[button]) + ":  " + InputsText(Inputs[button]) +
                        "   " + InputsText(Inputs[rowsPerRover + button]));
    }
    return lines;
}
