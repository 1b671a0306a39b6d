/*
 * Attaches a virtual pad to SDL, sets its buttons and axes through the opened joystick, and
 * detaches it on Unplug or destruction.
 */
#include "support/VirtualPad.h"

VirtualPad::VirtualPad(const char* name)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A failed attach leaves Joystick null, which IsPlugged reports and Unplug takes as nothing to
    // do.
    Joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
}

void VirtualPad::Button(SDL_GameControllerButton button, bool down)
{
    SDL_JoystickSetVirtualButton(Joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Axis(SDL_GameControllerAxis axis, int value)
{
    SDL_JoystickSetVirtualAxis(Joystick, axis, static_cast<Sint16>(value));
}

// Detached by its index, which the pads before it going may have changed.
void VirtualPad::Unplug()
{
    if (Joystick == nullptr)
    {
        return;
    }
    // Read before the close, which ends the handle; the instance ID stays the same while device
    // indices shift.
    const SDL_JoystickID id = SDL_JoystickInstanceID(Joystick);
    SDL_JoystickClose(Joystick);
    // Nulled so that the destructor's call after an explicit Unplug does nothing.
    Joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); index++)
    {
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
        {
            SDL_JoystickDetachVirtual(index);
            return;
        }
    }
}
