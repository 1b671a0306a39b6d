#pragma once

#include "match/Recording.h"

#include <map>

typedef void (*Command)();

// Ordinary key code (8 bits) to command index; filled once by InitKeyBindings.
extern std::map<int, int> keyBindings;
// GLUT special-key code to command index; nothing fills it, so arrows and function keys do nothing.
extern std::map<int, int> specialKeyBindings;

const int commandTableSize = 30;
// Indexed by command index; only the first sixteen entries are bound.
extern Command commandTable[commandTableSize];

// Where the GLUT callbacks hand every key: live play acts on it at once, a recording writes it
// down first, a replay lets only ESC through.
extern void (*keyHandler)(KeyKind kind, int code);

void InitKeyBindings();
// The key that ends the game, whoever sends it.
bool IsEscapeKey(KeyKind kind, int code);
// The game's answer to a key: ESC ends the program with status 1, a bound key runs its command.
void ActOnKey(KeyKind kind, int code);
// A key of the rovers' commands runs; every other key, ESC included, is passed over.
void ActOnMatchKey(KeyKind kind, int code);
// Whether the key turns or moves the camera, which is the viewer's alone.
bool IsCameraKey(KeyKind kind, int code);
// GLUT keyboard callback; the key is reduced to 8 bits.
void KeyDown(unsigned char key, int x, int y);
// GLUT special-key callback.
void SpecialKeyDown(int key, int x, int y);
