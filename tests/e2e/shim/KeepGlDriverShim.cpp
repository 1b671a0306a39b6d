// Preloaded into the sanitized game and test programs, it keeps the GL driver mapped to the end.
// The driver is unloaded when freeglut's exit handler closes the display, and LeakSanitizer looks
// only after that: what the driver's own globals pointed to would then be reported as leaked,
// from a module that no longer exists and that no suppression can name. Every other library is
// closed as usual.

#include <cstring>
#include <dlfcn.h>
#include <link.h>

typedef int (*Close)(void*);

static bool IsGlDriver(void* handle)
{
    struct link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == nullptr ||
        library->l_name == nullptr)
    {
        return false;
    }
    return std::strstr(library->l_name, "/dri/") != nullptr;
}

extern "C" int dlclose(void* handle)
{
    static const Close realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    if (IsGlDriver(handle))
    {
        return 0;
    }
    return realClose(handle);
}
