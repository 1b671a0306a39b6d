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
static const int atlasSide = FontMetrics::pictureSide;
static const int firstGlyph = FontMetrics::firstGlyph;
static const int glyphCount = FontMetrics::glyphCount;
static_assert(columns * cellWidth <= atlasSide && rows * cellHeight < atlasSide,
              "the glyphs and the advances fit the texture");
static const int advanceRow = FontMetrics::advanceRow;
// Where in its cell a glyph's origin sits.
static const int originX = 2;
static const int originY = 6;
static const int glyphSlack = FontMetrics::slack;
static const int glyphDescent = FontMetrics::descent;
static const int glyphAscent = FontMetrics::ascent;
static const int solidCell = FontMetrics::solidCell;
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
    if (!Metrics.Read(font, fileName))
    {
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
    const int solidX = (solidCell % columns) * cellWidth;
    const int solidY = (solidCell / columns) * cellHeight;
    for (int y = solidY; y < solidY + cellHeight; y++)
    {
        std::fill_n(coverage.begin() + y * atlasSide + solidX, cellWidth, covered);
    }

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Filtered, so that a string drawn smaller or larger keeps its strokes under the alpha test;
    // at the font's own size each pixel samples the middle of one texel and reads it unchanged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasSide, atlasSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 coverage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Texture = texture;
    Coverage.swap(coverage);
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

// Where a glyph's origin is in the texture; false for a character the font does not hold.
static bool GlyphOrigin(char c, int& cellX, int& cellY)
{
    const int i = static_cast<unsigned char>(c) - firstGlyph;
    if (i < 0 || i >= glyphCount)
    {
        return false;
    }
    cellX = (i % columns) * cellWidth + originX;
    cellY = (i / columns) * cellHeight + originY;
    return true;
}

bool GlyphAtlas::NextGlyph(const char*& text, GlyphCell& glyph) const
{
    for (; *text != '\0'; text++)
    {
        if (GlyphOrigin(*text, glyph.x, glyph.y))
        {
            glyph.advance = Metrics.Advance(static_cast<unsigned char>(*text));
            text++;
            return true;
        }
    }
    return false;
}

void GlyphAtlas::DrawString(const char* text, int x, int y, float scale) const
{
    const float texel = 1.0f / atlasSide;
    float pen = static_cast<float>(x);
    const float bottom = y - glyphDescent * scale;
    const float top = y + glyphAscent * scale;
    GlyphCell glyph;
    while (NextGlyph(text, glyph))
    {
        // Only the glyph's own pixels: its advance and a pixel either side, from below the
        // deepest descender to above the tallest letter. The rasteriser's cost is per pixel.
        const float s0 = (glyph.x - glyphSlack) * texel;
        const float s1 = (glyph.x + glyph.advance + glyphSlack) * texel;
        const float t0 = (glyph.y - glyphDescent) * texel;
        const float t1 = (glyph.y + glyphAscent) * texel;
        const float left = pen - glyphSlack * scale;
        const float right = pen + (glyph.advance + glyphSlack) * scale;
        glTexCoord2f(s0, t0);
        glVertex2f(left, bottom);
        glTexCoord2f(s1, t0);
        glVertex2f(right, bottom);
        glTexCoord2f(s1, t1);
        glVertex2f(right, top);
        glTexCoord2f(s0, t1);
        glVertex2f(left, top);
        pen += glyph.advance * scale;
    }
}

void GlyphAtlas::Paint(const char* text, int x, int y, const unsigned char (&colour)[3],
                       RgbPicture& picture) const
{
    if (Coverage.empty())
    {
        return;
    }
    GlyphCell glyph;
    while (NextGlyph(text, glyph))
    {
        // The pixels of DrawString's quad, each reading the texel under its middle.
        for (int dy = -glyphDescent; dy < glyphAscent; dy++)
        {
            const int py = y + dy;
            if (py < 0 || py >= picture.height)
            {
                continue;
            }
            for (int dx = -glyphSlack; dx < glyph.advance + glyphSlack; dx++)
            {
                const int px = x + dx;
                const int texelX = glyph.x + dx;
                // A font file's advance may reach past its cell, never past the texture.
                if (px < 0 || px >= picture.width || texelX >= atlasSide ||
                    Coverage[(glyph.y + dy) * atlasSide + texelX] != covered)
                {
                    continue;
                }
                unsigned char* pixel = &picture.pixels[(py * picture.width + px) * 3];
                pixel[0] = colour[0];
                pixel[1] = colour[1];
                pixel[2] = colour[2];
            }
        }
        x += glyph.advance;
    }
}
