#include "app/KeyBindings.h"

#include "app/Camera.h"
#include "app/Game.h"
#include "app/Window.h"
#include "assets/PrintableText.h"
#include "assets/ProblemLines.h"
#include "assets/RegularFile.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::map<int, int> keyBindings;
std::map<int, int> specialKeyBindings;
Command commandTable[commandTableSize];
void (*keyHandler)(KeyKind kind, int code, KeyAction action) = ActOnKey;

static void NoSound() {}
static int SameKey(int code)
{
    return code;
}
int (*keyTranslation)(int code) = SameKey;
void (*toggleSound)() = NoSound;

static const int escapeKey = 27;
static const int escapeExitStatus = 1;

static const double cameraAngleStep = 5.0;
static const double cameraDistanceStep = 2.0;

// The rovers' commands go to the match as the next tick's input; the camera is the viewer's own.
static void Robot1Faster()
{
    game->Queue(0, RobotCommand::Faster);
}

static void Robot1Slower()
{
    game->Queue(0, RobotCommand::Slower);
}

static void Robot1Fire()
{
    game->Queue(0, RobotCommand::Fire);
}

static void Robot1TurnLeft()
{
    game->Queue(0, RobotCommand::TurnLeft);
}

static void Robot1TurnRight()
{
    game->Queue(0, RobotCommand::TurnRight);
}

static void Robot2Faster()
{
    game->Queue(1, RobotCommand::Faster);
}

static void Robot2Slower()
{
    game->Queue(1, RobotCommand::Slower);
}

static void Robot2Fire()
{
    game->Queue(1, RobotCommand::Fire);
}

static void Robot2TurnLeft()
{
    game->Queue(1, RobotCommand::TurnLeft);
}

static void Robot2TurnRight()
{
    game->Queue(1, RobotCommand::TurnRight);
}

static void PitchUp()
{
    cameraPitch += cameraAngleStep;
}

static void PitchDown()
{
    cameraPitch -= cameraAngleStep;
}

static void YawUp()
{
    cameraYaw += cameraAngleStep;
}

static void YawDown()
{
    cameraYaw -= cameraAngleStep;
}

static void ZoomIn()
{
    cameraDistance += cameraDistanceStep;
}

static void ZoomOut()
{
    cameraDistance -= cameraDistanceStep;
}

struct KeyBinding
{
    int key;
    Command command;
    // The command's name in a keys file, and what F1 calls it.
    const char* name;
    const char* description;
};

// A row's place in this table is its command index. Letters are read as Caps Lock off would give
// them, so only Shift makes the upper-case camera keys.
static const KeyBinding bindingTable[] = {
    {'w', Robot1Faster, "rover1-faster", "Rover 1 faster"},
    {'s', Robot1Slower, "rover1-slower", "Rover 1 slower"},
    {'q', Robot1Fire, "rover1-fire", "Rover 1 fire"},
    {'a', Robot1TurnLeft, "rover1-left", "Rover 1 turn left"},
    {'d', Robot1TurnRight, "rover1-right", "Rover 1 turn right"},
    {'o', Robot2Faster, "rover2-faster", "Rover 2 faster"},
    {'l', Robot2Slower, "rover2-slower", "Rover 2 slower"},
    {'i', Robot2Fire, "rover2-fire", "Rover 2 fire"},
    {'k', Robot2TurnLeft, "rover2-left", "Rover 2 turn left"},
    {';', Robot2TurnRight, "rover2-right", "Rover 2 turn right"},
    {'X', PitchUp, "camera-pitch-up", "camera pitch up"},
    {'x', PitchDown, "camera-pitch-down", "camera pitch down"},
    {'C', YawUp, "camera-yaw-up", "camera yaw up"},
    {'c', YawDown, "camera-yaw-down", "camera yaw down"},
    {'Z', ZoomIn, "camera-zoom-in", "camera zoom in"},
    {'z', ZoomOut, "camera-zoom-out", "camera zoom out"},
};

// The function keys are the game's own, out of both players' way.
static const int helpKey = GLUT_KEY_F1;
static const int newMatchKey = GLUT_KEY_F2;
static const int pauseKey = GLUT_KEY_F3;
static const int soundKey = GLUT_KEY_F4;
static const int cameraKey = GLUT_KEY_F5;
static const int fullScreenKey = GLUT_KEY_F11;

void InitKeyBindings()
{
    keyBindings.clear();
    int index = 0;
    for (const KeyBinding& binding : bindingTable)
    {
        keyBindings[binding.key] = index;
        commandTable[index] = binding.command;
        index++;
    }
}

static int CommandByName(const std::string& name)
{
    for (int i = 0; i < boundCommandCount; i++)
    {
        if (name == bindingTable[i].name)
        {
            return i;
        }
    }
    return -1;
}

// A key is one printable character, or the word for one a keys file cannot hold as itself.
static int KeyByName(const std::string& name)
{
    if (name == "space")
    {
        return ' ';
    }
    if (name == "hash")
    {
        return '#';
    }
    if (name.size() == 1 && std::isgraph(static_cast<unsigned char>(name[0])))
    {
        return static_cast<unsigned char>(name[0]);
    }
    return -1;
}

static std::string KeyName(int key)
{
    if (key == ' ')
    {
        return "space";
    }
    return std::string(1, static_cast<char>(key));
}

static std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

static int BoundKey(int command)
{
    for (const std::pair<const int, int>& binding : keyBindings)
    {
        if (binding.second == command)
        {
            return binding.first;
        }
    }
    return -1;
}

struct BadLine
{
    int line;
    std::string fault;
};

// A "command = key" line that reads well; whether its key is free is known only once the whole
// file is read.
struct WantedKey
{
    int line;
    int command;
    int key;
    std::string keyName;
};

struct KeysOfCommands
{
    int keys[boundCommandCount];
};

// The bindings in force with the wanted keys over them; a later line for a command replaces an
// earlier one.
static KeysOfCommands KeysWith(const std::vector<WantedKey>& wanted)
{
    KeysOfCommands keys;
    for (int command = 0; command < boundCommandCount; command++)
    {
        keys.keys[command] = BoundKey(command);
    }
    for (const WantedKey& want : wanted)
    {
        keys.keys[want.command] = want.key;
    }
    return keys;
}

static int OtherCommandOn(const KeysOfCommands& keys, int key, int command)
{
    for (int other = 0; other < boundCommandCount; other++)
    {
        if (other != command && keys.keys[other] == key)
        {
            return other;
        }
    }
    return -1;
}

// The file's lines are taken together, so two commands can trade keys (a French layout's q and
// a). While a key would end up with two commands, the last line that asks for such a key is
// refused, which leaves its command where it was.
static void BindWantedKeys(std::vector<WantedKey> wanted, std::vector<BadLine>& bad)
{
    for (;;)
    {
        const KeysOfCommands keys = KeysWith(wanted);
        std::size_t refused = wanted.size();
        int owner = -1;
        for (std::size_t i = 0; i < wanted.size(); i++)
        {
            const WantedKey& want = wanted[i];
            const int other = OtherCommandOn(keys, want.key, want.command);
            // A line a later one replaced binds nothing.
            if (keys.keys[want.command] == want.key && other >= 0)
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
    const KeysOfCommands keys = KeysWith(wanted);
    keyBindings.clear();
    for (int command = 0; command < boundCommandCount; command++)
    {
        if (keys.keys[command] >= 0)
        {
            keyBindings[keys.keys[command]] = command;
        }
    }
}

// The file is small and read once, line by line: "command = key", "#" to the end of a line is
// a comment. Its faults are reported in the order of its lines.
bool ReadKeysFile(const std::string& path, bool named)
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
    ReadKeysText(path, std::string(bytes.begin(), bytes.end()), stderr);
    return true;
}

void ReadKeysText(const std::string& path, const std::string& contents, std::FILE* messages)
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
            Trimmed(comment == std::string::npos ? text : text.substr(0, comment));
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
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string keyName = Trimmed(line.substr(equals + 1));
        const int command = CommandByName(name);
        if (command < 0)
        {
            bad.push_back(BadLine{number, "unknown command '" + name + "'"});
            continue;
        }
        const int key = KeyByName(keyName);
        if (key < 0)
        {
            bad.push_back(
                BadLine{number, "'" + keyName + "' is not a key (one character, space or hash)"});
            continue;
        }
        wanted.push_back(WantedKey{number, command, key, keyName});
    }
    BindWantedKeys(wanted, bad);
    ProblemLines problems(path);
    for (const BadLine& fault : bad)
    {
        problems.Add(fault.line, fault.fault);
    }
    problems.Print(messages);
}

std::string DefaultKeysFile()
{
    static const char* const relative = "zarnok/keys.conf";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] != '\0')
    {
        return std::string(config) + "/" + relative;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
    {
        return std::string();
    }
    return std::string(home) + "/.config/" + relative;
}

std::vector<std::string> ControlsText()
{
    std::vector<std::string> lines;
    lines.push_back("Rover 1 (blue, left) and Rover 2 (red, right):");
    static const char* const actions[] = {"faster", "slower", "fire", "turn left", "turn right"};
    for (int action = 0; action < 5; action++)
    {
        lines.push_back("  " + std::string(actions[action]) + ":  " + KeyName(BoundKey(action)) +
                        "   " + KeyName(BoundKey(action + 5)));
    }
    lines.push_back("Camera: pitch " + KeyName(BoundKey(10)) + " " + KeyName(BoundKey(11)) +
                    ", yaw " + KeyName(BoundKey(12)) + " " + KeyName(BoundKey(13)) + ", zoom " +
                    KeyName(BoundKey(14)) + " " + KeyName(BoundKey(15)) + ", F5 reset");
    lines.push_back("Bullets reach the other half only through the pods.");
    lines.push_back("A bullet hurts 1 point a tick while its explosion touches: 1 to 6.");
    lines.push_back("A rover at 0 of its 200 points is defeated.");
    lines.push_back("F1 help  F2 new match  F3 pause  F4 sound  F11 full screen  ESC quit");
    return lines;
}

static int BoundCommand(KeyKind kind, int code)
{
    const std::map<int, int>& bindings = kind == SpecialKey ? specialKeyBindings : keyBindings;
    const std::map<int, int>::const_iterator found = bindings.find(code);
    return found == bindings.end() ? -1 : found->second;
}

bool IsEscapeKey(KeyKind kind, int code)
{
    return kind == OrdinaryKey && code == escapeKey;
}

bool IsCameraKey(KeyKind kind, int code)
{
    return BoundCommand(kind, code) >= firstCameraCommand;
}

bool IsViewerFunctionKey(int code)
{
    return code == helpKey || code == soundKey || code == cameraKey || code == fullScreenKey;
}

int DefaultKeyOf(int command)
{
    return bindingTable[command].key;
}

int RecordedKey(KeyKind kind, int code)
{
    if (kind == SpecialKey || IsEscapeKey(kind, code))
    {
        return code;
    }
    const int command = BoundCommand(kind, code);
    if (command >= 0)
    {
        return DefaultKeyOf(command);
    }
    // A key a keys file left free would, under the defaults, run the command it was taken from.
    for (int row = 0; row < boundCommandCount; row++)
    {
        if (DefaultKeyOf(row) == code)
        {
            return -1;
        }
    }
    return code;
}

void RunCommand(int command)
{
    if (command >= 0 && command < commandTableSize && commandTable[command] != nullptr)
    {
        commandTable[command]();
    }
}

static void PressCommand(int command, KeyAction action)
{
    switch (action)
    {
    case KeyTap:
        game->Tap(command);
        break;
    case KeyPress:
        game->Press(command);
        break;
    case KeyRelease:
        game->Release(command);
        break;
    }
}

static void ActOnFunctionKey(int code)
{
    switch (code)
    {
    case helpKey:
        game->GetHud().ToggleHelp();
        break;
    case newMatchKey:
        game->NewMatch();
        break;
    case pauseKey:
        game->SetPaused(!game->IsPaused());
        break;
    case soundKey:
        toggleSound();
        break;
    case cameraKey:
        ResetCamera();
        break;
    case fullScreenKey:
        ToggleFullScreen();
        break;
    default:
        break;
    }
    // A paused game draws only when asked.
    glutPostRedisplay();
}

void ActOnKey(KeyKind kind, int code, KeyAction action)
{
    if (IsEscapeKey(kind, code))
    {
        if (action != KeyRelease)
        {
            exit(escapeExitStatus);
        }
        return;
    }
    // A version 1 recording's special keys did nothing, and still do nothing.
    if (kind == SpecialKey)
    {
        if (action == KeyPress)
        {
            ActOnFunctionKey(code);
        }
        return;
    }
    const int command = BoundCommand(kind, code);
    if (command >= 0)
    {
        PressCommand(command, action);
    }
}

void ActOnMatchKey(KeyKind kind, int code, KeyAction action)
{
    const int command = BoundCommand(kind, code);
    if (command >= 0 && command < firstCameraCommand)
    {
        PressCommand(command, action);
    }
    else if (kind == SpecialKey && code == newMatchKey && action == KeyPress)
    {
        game->NewMatch();
    }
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

// freeglut reports Caps Lock as Shift in glutGetModifiers, so the Shift keys themselves are
// watched; freeglut hands them over as special keys. Its modifiers still have the last word, so a
// Shift let go while the window was away is not taken as held.
static bool leftShiftDown = false;
static bool rightShiftDown = false;

static bool ShiftHeld()
{
    return (leftShiftDown || rightShiftDown) && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
}

static void WatchShift(int key, bool down)
{
    if (key == GLUT_KEY_SHIFT_L)
    {
        leftShiftDown = down;
    }
    else if (key == GLUT_KEY_SHIFT_R)
    {
        rightShiftDown = down;
    }
}

// Each key that is down and the code its press was read as, found by the key's lower case: Shift
// may change before the release, which then gives the other case. The X server's repeats of a
// held key come as presses alone (see InitWindow), and only the first one counts.
struct PressedKey
{
    bool down;
    int code;
};

static PressedKey pressedKeys[256] = {};

void KeyDown(unsigned char key, int, int)
{
    const int code = key & 0xff;
    PressedKey& pressed = pressedKeys[UnlockedLetter(code, false)];
    if (pressed.down)
    {
        return;
    }
    pressed.down = true;
    pressed.code = keyTranslation(UnlockedLetter(code, ShiftHeld()));
    keyHandler(OrdinaryKey, pressed.code, KeyPress);
}

// Every press gets its release, bound or not: a recording made with one keys file then holds
// whole key strokes, whichever keys a replay binds.
void KeyUp(unsigned char key, int, int)
{
    PressedKey& pressed = pressedKeys[UnlockedLetter(key & 0xff, false)];
    if (!pressed.down)
    {
        return;
    }
    pressed.down = false;
    keyHandler(OrdinaryKey, pressed.code, KeyRelease);
}

// GLUT's special-key codes are all below 256.
static bool specialKeyDown[256] = {};

void SpecialKeyDown(int key, int, int)
{
    if (key >= 0 && key < 256)
    {
        if (specialKeyDown[key])
        {
            return;
        }
        specialKeyDown[key] = true;
    }
    WatchShift(key, true);
    keyHandler(SpecialKey, key, KeyPress);
}

void SpecialKeyUp(int key, int, int)
{
    if (key >= 0 && key < 256)
    {
        specialKeyDown[key] = false;
    }
    WatchShift(key, false);
}
