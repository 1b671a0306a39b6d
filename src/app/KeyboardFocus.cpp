#include "app/KeyboardFocus.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

bool WindowHasKeyboard()
{
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
    {
        return true;
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot || focus == glXGetCurrentDrawable();
}

bool CapsLockIsOn()
{
    Display* display = glXGetCurrentDisplay();
    XkbStateRec state = {};
    if (display == nullptr || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
    {
        return false;
    }
    return (state.locked_mods & LockMask) != 0;
}
