#pragma once

#include <SDL.h>

// A pad as SDL's virtual joystick driver gives one: no hardware, SDL's own game controller
// mapping, its buttons and axes set from here and read by SDL at its next update, as a real pad's
// are. SDL's game controller subsystem must be running.
class VirtualPad
{
public:
    explicit VirtualPad(const char* name);
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool IsPlugged() const { return Joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down);
    void Axis(SDL_GameControllerAxis axis, int value);
    void Unplug();

private:
    SDL_Joystick* Joystick = nullptr;
};
