#include "app/KeyBindings.h"

#include "app/Camera.h"
#include "app/Game.h"

#include <cstdlib>

std::map<int, int> keyBindings;
std::map<int, int> specialKeyBindings;
Command commandTable[commandTableSize];
void (*keyHandler)(KeyKind kind, int code) = ActOnKey;

static const int escapeKey = 27;
static const int escapeExitStatus = 1;

static const double cameraAngleStep = 5.0;
static const double cameraDistanceStep = 2.0;

// The binding table's rows from here on move the camera; those before drive the rovers.
static const int firstCameraCommand = 10;

static int BoundCommand(KeyKind kind, int code)
{
    const std::map<int, int>& bindings = kind == SpecialKey ? specialKeyBindings : keyBindings;
    const std::map<int, int>::const_iterator found = bindings.find(code);
    return found == bindings.end() ? -1 : found->second;
}

void ActOnMatchKey(KeyKind kind, int code)
{
    const int command = BoundCommand(kind, code);
    if (command >= 0 && command < firstCameraCommand)
    {
        commandTable[command]();
    }
}

bool IsCameraKey(KeyKind kind, int code)
{
    return BoundCommand(kind, code) >= firstCameraCommand;
}

static void RunBoundCommand(const std::map<int, int>& bindings, int key)
{
    const std::map<int, int>::const_iterator found = bindings.find(key);
    if (found != bindings.end())
    {
        commandTable[found->second]();
    }
}

bool IsEscapeKey(KeyKind kind, int code)
{
    return kind == OrdinaryKey && code == escapeKey;
}

void ActOnKey(KeyKind kind, int code)
{
    if (IsEscapeKey(kind, code))
    {
        exit(escapeExitStatus);
    }
    RunBoundCommand(kind == SpecialKey ? specialKeyBindings : keyBindings, code);
}

void KeyDown(unsigned char key, int, int)
{
    keyHandler(OrdinaryKey, key & 0xff);
}

void SpecialKeyDown(int key, int, int)
{
    keyHandler(SpecialKey, key);
}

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
};

// Keys are case-sensitive; a row's place in this table is its command index.
static const KeyBinding bindingTable[] = {
    {'w', Robot1Faster},    {'s', Robot1Slower},    {'q', Robot1Fire},   {'a', Robot1TurnLeft},
    {'d', Robot1TurnRight}, {'o', Robot2Faster},    {'l', Robot2Slower}, {'i', Robot2Fire},
    {'k', Robot2TurnLeft},  {';', Robot2TurnRight}, {'X', PitchUp},      {'x', PitchDown},
    {'C', YawUp},           {'c', YawDown},         {'Z', ZoomIn},       {'z', ZoomOut},
};

void InitKeyBindings()
{
    int index = 0;
    for (const KeyBinding& binding : bindingTable)
    {
        keyBindings[binding.key] = index;
        commandTable[index] = binding.command;
        index++;
    }
}
