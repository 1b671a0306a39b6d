#pragma once

// What the X server says of the keyboard, asked at the moment, not pieced together from the key
// events the window happened to see.

// Whether the game's window has the keyboard (or the server lets the pointer decide, which
// cannot be told apart).
bool WindowHasKeyboard();
// Whether Caps Lock is on, which makes a letter's key give the other case.
bool CapsLockIsOn();
