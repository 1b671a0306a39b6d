/*
 * Checks the OpenGL state that InitGlTestContext leaves and the viewport and matrices that
 * SetProjection sets, by querying GL and reading back a pixel.
 */
#include "app/Window.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

TEST(Window, RenderStateAndProjection)
{
    InitGlTestContext();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(stencilBits, 1);

    // No clear colour is set here, so the white read back comes from the set-up.
    glClear(GL_COLOR_BUFFER_BIT);
    const Pixel background = ReadPixel(320, 240);
    EXPECT_EQ(255, background.r);
    EXPECT_EQ(255, background.g);
    EXPECT_EQ(255, background.b);
}

TEST(Window, ReshapeTakesZeroSidesAsOne)
{
    InitGlTestContext();
    const int sizes[][2] = {{640, 0}, {0, 480}, {0, 0}};
    for (const auto& size : sizes)
    {
        SetProjection(size[0], size[1]);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(size[0] == 0 ? 1 : size[0], viewport[2]);
        EXPECT_EQ(size[1] == 0 ? 1 : size[1], viewport[3]);
        GLdouble projection[16] = {};
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        // A zero side used as a divisor would show up here as an infinity or NaN.
        for (double value : projection)
        {
            EXPECT_TRUE(std::isfinite(value));
        }
        // Matrix calls made after a reshape must act on the modelview matrix, not the projection.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(GL_MODELVIEW, mode);
    }
    // The last pass leaves a 1 by 1 viewport.
    SetProjection(640, 480);
}

} // namespace
