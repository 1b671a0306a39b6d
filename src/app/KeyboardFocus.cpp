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
    if (focus == None)
    {
        return false;
    }
    if (focus == PointerRoot)
    {
        return true;
    }
    // The focus on a window above the game's, the root's when nothing else took it, sends the
    // keys to the window under the pointer, which may be the game's.
    for (Window at = glXGetCurrentDrawable(); at != None;)
    {
        if (at == focus)
        {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, at, &root, &parent, &children, &count) == 0)
        {
            return false;
        }
        if (children != nullptr)
        {
            XFree(children);
        }
        at = at == root ? None : parent;
    }
    return false;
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
