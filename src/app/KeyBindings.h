#pragma once

#include <map>

typedef void (*Command)();

// Ordinary key code (8 bits) to command index; filled once by InitKeyBindings.
extern std::map<int, int> keyBindings;
// GLUT special-key code to command index; nothing fills it, so arrows and function keys do nothing.
extern std::map<int, int> specialKeyBindings;

const int commandTableSize = 30;
// Indexed by command index; only the first sixteen entries are bound.
extern Command commandTable[commandTableSize];

void InitKeyBindings();
// GLUT keyboard callback: ESC ends the program with status 1, a bound key runs its command.
void KeyDown(unsigned char key, int x, int y);
// GLUT special-key callback.
void SpecialKeyDown(int key, int x, int y);
