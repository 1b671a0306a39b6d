#pragma once

#include "match/Recording.h"

#include <map>
#include <string>
#include <vector>

typedef void (*Command)();

// Ordinary key code (8 bits) to command index; filled by InitKeyBindings, then a keys file.
extern std::map<int, int> keyBindings;
// GLUT special-key code to command index; nothing fills it: arrows and function keys are the
// game's own, not the players'.
extern std::map<int, int> specialKeyBindings;

const int commandTableSize = 30;
// Indexed by command index; only the first sixteen entries are bound.
extern Command commandTable[commandTableSize];
// The binding table's rows from here on move the camera; those before drive the rovers.
const int firstCameraCommand = 10;
const int boundCommandCount = 16;

// Where the GLUT callbacks hand every key: live play acts on it at once, a recording writes it
// down first, a replay lets through only the viewer's keys.
extern void (*keyHandler)(KeyKind kind, int code, KeyAction action);
// F4: the sound layer puts its switch here.
extern void (*toggleSound)();

void InitKeyBindings();
// The keys file's bindings over the defaults, line by line; a bad line is reported on stderr with
// the file and line and leaves that command's default. A missing file that was not named is no
// fault. False only when a named file cannot be read.
bool ReadKeysFile(const std::string& path, bool named);
// $XDG_CONFIG_HOME/zarnok/keys.conf, else ~/.config/zarnok/keys.conf.
std::string DefaultKeysFile();
// The controls in force, a line each, for F1's help and --help.
std::vector<std::string> ControlsText();

// The key that ends the game, whoever sends it.
bool IsEscapeKey(KeyKind kind, int code);
// The game's answer to a key: ESC ends the program with status 1, a function key does the
// game's own thing, a bound key is pressed, released or tapped.
void ActOnKey(KeyKind kind, int code, KeyAction action);
// A key of the rovers' commands acts; every other key, ESC included, is passed over.
void ActOnMatchKey(KeyKind kind, int code, KeyAction action);
// Whether the key turns or moves the camera, which is the viewer's alone.
bool IsCameraKey(KeyKind kind, int code);
// The function keys that change only the viewer's own screen: help, sound, camera, full screen.
bool IsViewerFunctionKey(int code);
// Runs a command of the binding table.
void RunCommand(int command);
// A letter as the key would give it with Caps Lock off: upper case only with Shift.
int UnlockedLetter(int key, bool shift);

// GLUT keyboard callbacks; an ordinary key is reduced to 8 bits. The game ignores the X server's
// repeat and keeps its own.
void KeyDown(unsigned char key, int x, int y);
void KeyUp(unsigned char key, int x, int y);
// The special keys are the game's own and act on the press alone.
void SpecialKeyDown(int key, int x, int y);
