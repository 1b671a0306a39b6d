#include "display/GlyphAtlas.h"

#include "assets/Image.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <vector>

// The layout scripts/make_data.py writes: a cell holds the widest glyph and the deepest
// descender, and the whole is a texture whose sides are powers of two, as OpenGL 1.1 asks.
static const int cellWidth = 20;
static const int cellHeight = 24;
static const int columns = 12;
static const int rows = 8;
static const int atlasSide = 256;
static_assert(columns * cellWidth <= atlasSide && rows * cellHeight < atlasSide,
              "the glyphs and the advances fit the texture");
// The picture's top row: pixel i holds glyph i's advance.
static const int advanceRow = atlasSide - 1;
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
// The file's glyphs are white on black; anything brighter than half is ink.
static const unsigned char inkThreshold = 128;
static const unsigned char covered = 255;

bool GlyphAtlas::Load(const char* fileName)
{
    Image font;
    if (!font.LoadBmp(fileName))
    {
        return false;
    }
    if (font.numCols != atlasSide || font.numRows != atlasSide)
    {
        std::printf("%s is %d x %d pixels, not a %d x %d font, not read!\n", fileName, font.numCols,
                    font.numRows, atlasSide, atlasSide);
        return false;
    }
    std::vector<unsigned char> coverage(atlasSide * atlasSide);
    for (int y = 0; y < advanceRow; y++)
    {
        for (int x = 0; x < atlasSide; x++)
        {
            coverage[y * atlasSide + x] =
                font.Pixels[y * atlasSide + x].r >= inkThreshold ? covered : 0;
        }
    }
    for (int i = 0; i < glyphCount; i++)
    {
        Advances[i] = i == solidCell ? 0 : font.Pixels[advanceRow * atlasSide + i].r;
    }
    const int solidX = (solidCell % columns) * cellWidth;
    const int solidY = (solidCell / columns) * cellHeight;
    for (int y = solidY; y < solidY + cellHeight; y++)
    {
        std::fill_n(coverage.begin() + y * atlasSide + solidX, cellWidth, covered);
    }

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
    return true;
}

int GlyphAtlas::Width(const char* text) const
{
    int width = 0;
    for (const char* c = text; *c != '\0'; c++)
    {
        const int i = static_cast<unsigned char>(*c) - firstGlyph;
        if (i >= 0 && i < glyphCount)
        {
            width += Advances[i];
        }
    }
    return width;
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
