#include "app/KeyBindings.h"

#include "app/ConfigFile.h"
#include "assets/PrintableText.h"
#include "assets/ProblemLines.h"
#include "assets/RegularFile.h"
#include "match/RecordedControls.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>

static const double cameraAngleStep = 5.0;
static const float cameraDistanceStep = 2.0f;

struct BindingRow
{
    // The row's name in a keys file, and what F1 calls it.
    const char* name;
    const char* description;
    Key defaultKey;
    double pitch;
    double yaw;
    float zoom;
};

static Key Ordinary(int code)
{
    return Key{OrdinaryKey, code};
}

static Key RoverKey(int rover, RobotCommand button)
{
    return Ordinary(recordedButtonKeys[rover][static_cast<int>(button)]);
}

// A rover's rows follow RobotCommand's order of the buttons, after the keys a recording keeps.
// Letters are read as Caps Lock off would give them, so only Shift makes the upper-case camera
// keys.
static const BindingRow bindingTable[bindingRows] = {
    {"rover1-faster", "Rover 1 faster", RoverKey(0, RobotCommand::Faster), 0, 0, 0},
    {"rover1-slower", "Rover 1 slower", RoverKey(0, RobotCommand::Slower), 0, 0, 0},
    {"rover1-left", "Rover 1 turn left", RoverKey(0, RobotCommand::TurnLeft), 0, 0, 0},
    {"rover1-right", "Rover 1 turn right", RoverKey(0, RobotCommand::TurnRight), 0, 0, 0},
    {"rover1-fire", "Rover 1 fire", RoverKey(0, RobotCommand::Fire), 0, 0, 0},
    {"rover2-faster", "Rover 2 faster", RoverKey(1, RobotCommand::Faster), 0, 0, 0},
    {"rover2-slower", "Rover 2 slower", RoverKey(1, RobotCommand::Slower), 0, 0, 0},
    {"rover2-left", "Rover 2 turn left", RoverKey(1, RobotCommand::TurnLeft), 0, 0, 0},
    {"rover2-right", "Rover 2 turn right", RoverKey(1, RobotCommand::TurnRight), 0, 0, 0},
    {"rover2-fire", "Rover 2 fire", RoverKey(1, RobotCommand::Fire), 0, 0, 0},
    {"camera-pitch-up", "camera pitch up", Ordinary('X'), cameraAngleStep, 0, 0},
    {"camera-pitch-down", "camera pitch down", Ordinary('x'), -cameraAngleStep, 0, 0},
    {"camera-yaw-up", "camera yaw up", Ordinary('C'), 0, cameraAngleStep, 0},
    {"camera-yaw-down", "camera yaw down", Ordinary('c'), 0, -cameraAngleStep, 0},
    {"camera-zoom-in", "camera zoom in", Ordinary('Z'), 0, 0, cameraDistanceStep},
    {"camera-zoom-out", "camera zoom out", Ordinary('z'), 0, 0, -cameraDistanceStep},
};

struct SpecialKeyName
{
    int code;
    const char* name;
};

// The special keys a player may bind; the function keys the game uses for itself are not among
// them. freeglut reports the keypad's keys as these too, while Num Lock is off.
static const SpecialKeyName specialKeyNames[] = {
    {GLUT_KEY_UP, "up"},
    {GLUT_KEY_DOWN, "down"},
    {GLUT_KEY_LEFT, "left"},
    {GLUT_KEY_RIGHT, "right"},
    {GLUT_KEY_PAGE_UP, "page-up"},
    {GLUT_KEY_PAGE_DOWN, "page-down"},
    {GLUT_KEY_HOME, "home"},
    {GLUT_KEY_END, "end"},
    {GLUT_KEY_INSERT, "insert"},
    {GLUT_KEY_DELETE, "delete"},
    {GLUT_KEY_BEGIN, "begin"},
    {GLUT_KEY_CTRL_L, "control-left"},
    {GLUT_KEY_CTRL_R, "control-right"},
    {GLUT_KEY_ALT_L, "alt-left"},
    {GLUT_KEY_ALT_R, "alt-right"},
    {GLUT_KEY_F6, "f6"},
    {GLUT_KEY_F7, "f7"},
    {GLUT_KEY_F8, "f8"},
    {GLUT_KEY_F9, "f9"},
    {GLUT_KEY_F12, "f12"},
};

const char* const padBindingPrefix = "pad:";

bool IsPadBinding(const std::string& value)
{
    return value.compare(0, std::string(padBindingPrefix).size(), padBindingPrefix) == 0;
}

bool SameKey(const Key& a, const Key& b)
{
    return a.kind == b.kind && a.code == b.code;
}

bool IsRoverRow(int row)
{
    return row >= 0 && row < roverRows;
}

int RoverOfRow(int row)
{
    return row / rowsPerRover;
}

RobotCommand ButtonOfRow(int row)
{
    return static_cast<RobotCommand>(row % rowsPerRover);
}

bool IsCameraRow(int row)
{
    return row >= roverRows && row < bindingRows;
}

void CameraMoveOfRow(int row, double& pitch, double& yaw, float& zoom)
{
    pitch = bindingTable[row].pitch;
    yaw = bindingTable[row].yaw;
    zoom = bindingTable[row].zoom;
}

const char* RowName(int row)
{
    return bindingTable[row].name;
}

KeyBindings::KeyBindings()
{
    for (int row = 0; row < bindingRows; row++)
    {
        Keys[row] = bindingTable[row].defaultKey;
    }
}

int KeyBindings::RowOf(const Key& key) const
{
    for (int row = 0; row < bindingRows; row++)
    {
        if (SameKey(Keys[row], key))
        {
            return row;
        }
    }
    return -1;
}

static int RowByName(const std::string& name)
{
    for (int row = 0; row < bindingRows; row++)
    {
        if (name == bindingTable[row].name)
        {
            return row;
        }
    }
    return -1;
}

// A key is one printable character, a word for one a keys file cannot hold as itself, or the
// name of a special key.
static bool KeyByName(const std::string& name, Key& key)
{
    if (name == "space")
    {
        key = Ordinary(' ');
        return true;
    }
    if (name == "hash")
    {
        key = Ordinary('#');
        return true;
    }
    if (name.size() == 1 && std::isgraph(static_cast<unsigned char>(name[0])))
    {
        key = Ordinary(static_cast<unsigned char>(name[0]));
        return true;
    }
    for (const SpecialKeyName& special : specialKeyNames)
    {
        if (name == special.name)
        {
            key = Key{SpecialKey, special.code};
            return true;
        }
    }
    return false;
}

std::string KeyName(const Key& key)
{
    if (key.kind == SpecialKey)
    {
        for (const SpecialKeyName& special : specialKeyNames)
        {
            if (special.code == key.code)
            {
                return special.name;
            }
        }
        return "special " + std::to_string(key.code);
    }
    if (key.code == ' ')
    {
        return "space";
    }
    if (key.code == '#')
    {
        return "hash";
    }
    return std::string(1, static_cast<char>(key.code));
}

struct BadLine
{
    int line;
    std::string fault;
};

// A "row = key" line that reads well; whether its key is free is known only once the whole file
// is read.
struct WantedKey
{
    int line;
    int row;
    Key key;
    std::string keyName;
};

struct KeysOfRows
{
    Key keys[bindingRows];
};

// The bindings in force with the wanted keys over them; a later line for a row replaces an
// earlier one.
static KeysOfRows KeysWith(const Key (&bound)[bindingRows], const std::vector<WantedKey>& wanted)
{
    KeysOfRows keys;
    for (int row = 0; row < bindingRows; row++)
    {
        keys.keys[row] = bound[row];
    }
    for (const WantedKey& want : wanted)
    {
        keys.keys[want.row] = want.key;
    }
    return keys;
}

static int OtherRowOn(const KeysOfRows& keys, const Key& key, int row)
{
    for (int other = 0; other < bindingRows; other++)
    {
        if (other != row && SameKey(keys.keys[other], key))
        {
            return other;
        }
    }
    return -1;
}

// The file's lines are taken together, so two rows can trade keys (a French layout's q and a).
// While a key would end up with two rows, the last line that asks for such a key is refused, which
// leaves its row where it was.
static void BindWantedKeys(Key (&bound)[bindingRows], std::vector<WantedKey> wanted,
                           std::vector<BadLine>& bad)
{
    for (;;)
    {
        const KeysOfRows keys = KeysWith(bound, wanted);
        std::size_t refused = wanted.size();
        int owner = -1;
        for (std::size_t i = 0; i < wanted.size(); i++)
        {
            const WantedKey& want = wanted[i];
            const int other = OtherRowOn(keys, want.key, want.row);
            // A line a later one replaced binds nothing.
            if (SameKey(keys.keys[want.row], want.key) && other >= 0)
            {
                refused = i;
                owner = other;
            }
        }
        if (refused == wanted.size())
        {
            break;
        }
        bad.push_back(BadLine{wanted[refused].line, "key '" + wanted[refused].keyName +
                                                        "' is already bound to " +
                                                        bindingTable[owner].name});
        wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(refused));
    }
    const KeysOfRows keys = KeysWith(bound, wanted);
    for (int row = 0; row < bindingRows; row++)
    {
        bound[row] = keys.keys[row];
    }
}

// The file is small and read once, line by line: "row = key", "#" to the end of a line is a
// comment. Its faults are reported in the order of its lines.
bool KeyBindings::Read(const std::string& path, bool named)
{
    // A few hundred bytes bind every key; the limit keeps a wrong file from costing anything.
    static const std::size_t maxKeysFileBytes = 64 * 1024;
    std::vector<char> bytes;
    const FileRead read = ReadRegularFile(path, maxKeysFileBytes, bytes);
    if (!read.Read())
    {
        if (named || read.fault != FileFault::Missing)
        {
            const std::string problem = read.fault == FileFault::TooLarge
                                            ? "larger than the " +
                                                  std::to_string(maxKeysFileBytes / 1024) +
                                                  " KiB a keys file may hold"
                                            : read.Problem();
            std::fprintf(stderr,
                         "zarnok: %s: cannot read the keys file: %s; the default keys stay\n",
                         PrintableText(path).c_str(), problem.c_str());
        }
        return !named;
    }
    ReadText(path, std::string(bytes.begin(), bytes.end()), stderr);
    return true;
}

void KeyBindings::ReadText(const std::string& path, const std::string& contents,
                           std::FILE* messages)
{
    static const std::size_t longestLine = 256;
    std::istringstream file(contents);
    std::vector<BadLine> bad;
    std::vector<WantedKey> wanted;
    std::string text;
    int number = 0;
    while (std::getline(file, text))
    {
        number++;
        if (text.size() > longestLine)
        {
            bad.push_back(BadLine{number, "line too long"});
            continue;
        }
        const std::size_t comment = text.find('#');
        const std::string line =
            TrimmedLine(comment == std::string::npos ? text : text.substr(0, comment));
        if (line.empty())
        {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            bad.push_back(BadLine{number, "expected COMMAND = KEY"});
            continue;
        }
        const std::string name = TrimmedLine(line.substr(0, equals));
        const std::string keyName = TrimmedLine(line.substr(equals + 1));
        const int row = RowByName(name);
        if (row < 0)
        {
            bad.push_back(BadLine{number, "unknown command '" + name + "'"});
            continue;
        }
        // A pad's inputs are the pad layout's to read.
        if (IsPadBinding(keyName))
        {
            continue;
        }
        Key key = {};
        if (!KeyByName(keyName, key))
        {
            bad.push_back(BadLine{number, "'" + keyName +
                                              "' is not a key (one character, space, hash, or a "
                                              "special key's name such as up or page-down)"});
            continue;
        }
        wanted.push_back(WantedKey{number, row, key, keyName});
    }
    BindWantedKeys(Keys, wanted, bad);
    ProblemLines problems(path);
    for (const BadLine& fault : bad)
    {
        problems.Add(fault.line, fault.fault);
    }
    problems.Print(messages);
}

std::string DefaultKeysFile()
{
    return ConfigFilePath("keys.conf");
}

std::vector<std::string> KeyBindings::ControlsText() const
{
    static const char* const actions[rowsPerRover] = {"faster", "slower", "turn left", "turn right",
                                                      "fire"};
    static const int helpOrder[rowsPerRover] = {0, 1, 4, 2, 3};
    std::vector<std::string> lines;
    lines.push_back("Rover 1 (blue, left) and Rover 2 (red, right):");
    for (const int button : helpOrder)
    {
        lines.push_back("  " + std::string(actions[button]) + ":  " + KeyName(Keys[button]) +
                        "   " + KeyName(Keys[rowsPerRover + button]));
    }
    const int camera = roverRows;
    lines.push_back("Camera: pitch " + KeyName(Keys[camera]) + " " + KeyName(Keys[camera + 1]) +
                    ", yaw " + KeyName(Keys[camera + 2]) + " " + KeyName(Keys[camera + 3]) +
                    ", zoom " + KeyName(Keys[camera + 4]) + " " + KeyName(Keys[camera + 5]) +
                    ", F5 reset");
    lines.push_back("Bullets reach the other half only through the pods.");
    lines.push_back("A bullet hurts 1 point a tick while its explosion touches: 1 to 6.");
    lines.push_back("A rover at 0 of its 200 points is defeated.");
    lines.push_back(
        "F1 help  F2 new match  F3 pause  F4 sound  F10 menu  F11 full screen  ESC quit");
    return lines;
}

int UnlockedLetter(int key, bool shift)
{
    if (key >= 'a' && key <= 'z' && shift)
    {
        return key - 'a' + 'A';
    }
    if (key >= 'A' && key <= 'Z' && !shift)
    {
        return key - 'A' + 'a';
    }
    return key;
}

void KeyBindings::Rebind(int row, const Key& key)
{
    if (row < 0 || row >= bindingRows)
    {
        return;
    }
    const int other = RowOf(key);
    if (other >= 0 && other != row)
    {
        Keys[other] = Keys[row];
    }
    Keys[row] = key;
}

// A line that binds one of the rows to a key: the rows are rewritten whole.
static bool BindsARow(const std::string& text)
{
    const std::size_t comment = text.find('#');
    const std::string line =
        TrimmedLine(comment == std::string::npos ? text : text.substr(0, comment));
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
    {
        return false;
    }
    const std::string value = TrimmedLine(line.substr(equals + 1));
    return RowByName(TrimmedLine(line.substr(0, equals))) >= 0 && !IsPadBinding(value);
}

bool KeyBindings::Write(const std::string& path) const
{
    std::string text;
    {
        std::ifstream old(path.c_str());
        std::string line;
        while (old && std::getline(old, line))
        {
            if (!BindsARow(line))
            {
                text += line + "\n";
            }
        }
    }
    for (int row = 0; row < bindingRows; row++)
    {
        if (!SameKey(Keys[row], bindingTable[row].defaultKey))
        {
            text += std::string(bindingTable[row].name) + " = " + KeyName(Keys[row]) + "\n";
        }
    }
    return WriteConfigFile(path, text, "keys file");
}
