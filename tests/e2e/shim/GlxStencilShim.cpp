// Preloaded into the game by the player-level tests, it stands in for a display that cannot give
// the stencil buffer the game asks for. ZARNOK_GLX_STENCIL says how the display answers a request
// for one: "refuse" offers no frame buffer configuration at all, "none" hands out configurations
// without a stencil buffer all the same, as a careless driver might. Other requests pass through.

#include <GL/glx.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <vector>

typedef GLXFBConfig* (*ChooseFBConfig)(Display*, int, const int*, int*);

extern "C" GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes,
                                          int* count)
{
    static const ChooseFBConfig realChoose =
        reinterpret_cast<ChooseFBConfig>(dlsym(RTLD_NEXT, "glXChooseFBConfig"));
    const char* mode = std::getenv("ZARNOK_GLX_STENCIL");

    std::vector<int> withoutStencil;
    bool wantsStencil = false;
    for (int i = 0; attributes != nullptr && attributes[i] != None; i += 2)
    {
        int value = attributes[i + 1];
        if (attributes[i] == GLX_STENCIL_SIZE && value > 0)
        {
            wantsStencil = true;
            value = 0;
        }
        withoutStencil.push_back(attributes[i]);
        withoutStencil.push_back(value);
    }
    withoutStencil.push_back(None);

    if (mode == nullptr || !wantsStencil)
    {
        return realChoose(display, screen, attributes, count);
    }
    *count = 0;
    if (std::strcmp(mode, "refuse") == 0)
    {
        return nullptr;
    }
    int found = 0;
    GLXFBConfig* configs = realChoose(display, screen, withoutStencil.data(), &found);
    int kept = 0;
    for (int i = 0; i < found; i++)
    {
        int stencilBits = -1;
        glXGetFBConfigAttrib(display, configs[i], GLX_STENCIL_SIZE, &stencilBits);
        if (stencilBits == 0)
        {
            configs[kept++] = configs[i];
        }
    }
    if (kept == 0 && configs != nullptr)
    {
        XFree(configs);
        return nullptr;
    }
    *count = kept;
    return configs;
}
