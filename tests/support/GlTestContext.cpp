#include "support/GlTestContext.h"

#include "app/Window.h"

#include <GL/freeglut.h>

void InitGlTestContext()
{
    static bool opened = false;
    if (opened)
    {
        return;
    }
    opened = true;
    int argc = 1;
    char name[] = "zarnok_tests";
    char* argv[] = {name, nullptr};
    InitWindow(&argc, argv);
    InitRenderState();
    Reshape(640, 480);
}

Pixel ReadPixel(int x, int y)
{
    Pixel pixel = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}
