#include "support/GlTestContext.h"

#include "app/Window.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

void InitGlTestContext()
{
    static bool opened = false;
    if (opened)
    {
        return;
    }
    opened = true;
    // GLUT would end the process with a failure; a machine without a display cannot run the test
    // at all, which is not the game's fault.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
    {
        std::printf("skipped: no X display (DISPLAY is not set)\n");
        std::fflush(stdout);
        std::exit(ZARNOK_SKIP_STATUS);
    }
    int argc = 1;
    char name[] = "zarnok_tests";
    char* argv[] = {name, nullptr};
    InitWindow(&argc, argv);
    InitRenderState();
    SetProjection(640, 480);
}

Pixel ReadPixel(int x, int y)
{
    Pixel pixel = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}
