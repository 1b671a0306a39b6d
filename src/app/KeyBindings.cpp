#include "app/KeyBindings.h"

#include "app/Camera.h"
#include "app/Scene.h"
#include "arena/Arena.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/VulcanBullet.h"

#include <cstdlib>

std::map<int, int> keyBindings;
std::map<int, int> specialKeyBindings;
Command commandTable[commandTableSize];
void (*keyHandler)(KeyKind kind, int code) = ActOnKey;

// Degrees handed to the robots' turns; a robot turns by twice this per press.
static const double turnAngleLeft = 7.0;
static const double turnAngleRight = 7.0;

static const int escapeKey = 27;
static const int escapeExitStatus = 1;

// The limit is tested before the step, so a speed can end one step's rounding
// past it.
static const double speedStep = 0.1;
static const double speedLimit = 3.0;

static const double fireSpeedFactor = 2.5;
static const double fireTiltAngle = 0.0;
static const double fireModelScale = 1.0;

static const double cameraAngleStep = 5.0;
static const double cameraDistanceStep = 2.0;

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

static void Faster(Robot* robot)
{
    const double speed = robot->GetSpeed();
    if (speed < speedLimit)
    {
        robot->SetSpeed(speed + speedStep);
    }
}

static void Slower(Robot* robot)
{
    const double speed = robot->GetSpeed();
    if (speed > -speedLimit)
    {
        robot->SetSpeed(speed - speedStep);
    }
}

static void Fire(VulcanBullet* gun)
{
    arena->AddBullet(gun->Fire(fireSpeedFactor, fireTiltAngle, fireModelScale));
}

static void Robot1Faster()
{
    Faster(robot1);
}

static void Robot1Slower()
{
    Slower(robot1);
}

static void Robot1Fire()
{
    Fire(gun1);
}

static void Robot1TurnLeft()
{
    robot1->TurnLeft(turnAngleLeft);
}

static void Robot1TurnRight()
{
    robot1->TurnRight(turnAngleRight);
}

static void Robot2Faster()
{
    Faster(robot2);
}

static void Robot2Slower()
{
    Slower(robot2);
}

static void Robot2Fire()
{
    Fire(gun2);
}

static void Robot2TurnLeft()
{
    robot2->TurnLeft(turnAngleLeft);
}

static void Robot2TurnRight()
{
    robot2->TurnRight(turnAngleRight);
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
