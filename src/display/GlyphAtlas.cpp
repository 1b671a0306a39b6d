#include "display/GlyphAtlas.h"

#include <GL/freeglut.h>
#include <vector>

static void* const atlasFont = GLUT_BITMAP_HELVETICA_18;
// A cell holds the widest glyph and the deepest descender; the whole fits a texture whose sides
// are powers of two, as OpenGL 1.1 asks.
static const int cellWidth = 20;
static const int cellHeight = 24;
static const int columns = 12;
static const int rows = 8;
static const int atlasSide = 256;
static_assert(columns * cellWidth <= atlasSide && rows * cellHeight <= atlasSide,
              "the glyphs fit the texture");
// Where in its cell a glyph's origin sits.
static const int originX = 2;
static const int originY = 6;
// How far a glyph of the font reaches around its origin.
static const int glyphSlack = 1;
static const int glyphDescent = 5;
static const int glyphAscent = 15;
// The last cell holds no glyph the game draws (DEL); it is filled, for the boxes.
static const int solidCell = 95;
static const int solidInset = 4;

bool GlyphAtlas::Build(int windowWidth, int windowHeight)
{
    if (windowWidth < atlasSide || windowHeight < atlasSide)
    {
        return false;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_SCISSOR_BIT |
                 GL_PIXEL_MODE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, atlasSide, atlasSide);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, windowWidth, 0.0, windowHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < glyphCount; i++)
    {
        const int glyph = firstGlyph + i;
        if (i == solidCell)
        {
            continue;
        }
        glRasterPos2i((i % columns) * cellWidth + originX, (i / columns) * cellHeight + originY);
        glutBitmapCharacter(atlasFont, glyph);
        Advances[i] = glutBitmapWidth(atlasFont, glyph);
    }
    const int solidX = (solidCell % columns) * cellWidth;
    const int solidY = (solidCell / columns) * cellHeight;
    glRecti(solidX, solidY, solidX + cellWidth, solidY + cellHeight);
    std::vector<unsigned char> coverage(atlasSide * atlasSide);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, atlasSide, atlasSide, GL_RED, GL_UNSIGNED_BYTE, coverage.data());

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasSide, atlasSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 coverage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Texture = texture;

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The corner goes back to what the frame's clear left, clear colour, depth and stencil alike.
    glPopAttrib();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, atlasSide, atlasSide);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Each texel is all or nothing, as the bitmap's pixels were, so an alpha test draws the glyphs
// without blending, which would read back every pixel of every cell.
static const float coveredAlpha = 0.5f;

void GlyphAtlas::Begin() const
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, coveredAlpha);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glBegin(GL_QUADS);
}

void GlyphAtlas::End() const
{
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

void GlyphAtlas::DrawBox(int x, int y, int width, int height) const
{
    const float texel = 1.0f / atlasSide;
    const float s = ((solidCell % columns) * cellWidth + solidInset) * texel;
    const float t = ((solidCell / columns) * cellHeight + solidInset) * texel;
    glTexCoord2f(s, t);
    glVertex2i(x, y);
    glVertex2i(x + width, y);
    glVertex2i(x + width, y + height);
    glVertex2i(x, y + height);
}

void GlyphAtlas::DrawString(const char* text, int x, int y) const
{
    const float texel = 1.0f / atlasSide;
    for (const char* c = text; *c != '\0'; c++)
    {
        const int i = static_cast<unsigned char>(*c) - firstGlyph;
        if (i < 0 || i >= glyphCount)
        {
            continue;
        }
        // Only the glyph's own pixels: its advance and a pixel either side, from below the
        // deepest descender to above the tallest letter. The rasteriser's cost is per pixel.
        const int cellX = (i % columns) * cellWidth + originX;
        const int cellY = (i / columns) * cellHeight + originY;
        const int right = Advances[i] + glyphSlack;
        const float s0 = (cellX - glyphSlack) * texel;
        const float s1 = (cellX + right) * texel;
        const float t0 = (cellY - glyphDescent) * texel;
        const float t1 = (cellY + glyphAscent) * texel;
        glTexCoord2f(s0, t0);
        glVertex2i(x - glyphSlack, y - glyphDescent);
        glTexCoord2f(s1, t0);
        glVertex2i(x + right, y - glyphDescent);
        glTexCoord2f(s1, t1);
        glVertex2i(x + right, y + glyphAscent);
        glTexCoord2f(s0, t1);
        glVertex2i(x - glyphSlack, y + glyphAscent);
        x += Advances[i];
    }
}
