#pragma once

#include "match/Recording.h"

#include <cstdio>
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
// What a player's key stands for before anything sees it: the key itself, unless another mode
// hands one rover's keys to the other.
extern int (*keyTranslation)(int code);
// F4: the sound layer puts its switch here.
extern void (*toggleSound)();

void InitKeyBindings();
// The keys file's bindings over the defaults, its lines taken together so that two commands can
// trade keys; a bad line, or one that would leave a key with two commands, is reported on stderr
// with the file and line and leaves that command's default; past twenty such lines only their count
// is. A missing file that was not named is no fault; any other that cannot be read, a FIFO, a
// device, a folder or a file too large for one included, is named in one line and leaves the
// defaults. False only when a named file cannot be read.
bool ReadKeysFile(const std::string& path, bool named);
// A keys file's bytes, read as ReadKeysFile reads them, its faults reported to `messages`.
void ReadKeysText(const std::string& path, const std::string& contents, std::FILE* messages);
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
// The key the binding table gives the command, whatever a keys file made of it.
int DefaultKeyOf(int command);
// A key as a recording keeps it: the default key of the command it is bound to, so that the
// recording replays under the defaults whatever keys file it was made with. An ordinary key bound
// to nothing changes nothing in the match: it stays as it is, or is -1, left out, when it is a
// default key a keys file took away. ESC and special keys stay.
int RecordedKey(KeyKind kind, int code);
// Runs a command of the binding table.
void RunCommand(int command);
// A letter as the key would give it with Caps Lock off: upper case only with Shift.
int UnlockedLetter(int key, bool shift);

// GLUT keyboard callbacks; an ordinary key is reduced to 8 bits. The game ignores the X server's
// repeat and keeps its own.
void KeyDown(unsigned char key, int x, int y);
void KeyUp(unsigned char key, int x, int y);
// The special keys are the game's own and act on the press alone; the release only tells that a
// Shift key is up.
void SpecialKeyDown(int key, int x, int y);
void SpecialKeyUp(int key, int x, int y);
