/*
 * Keeps one pen advance per glyph, read from the font picture or taken from a caller's array, and
 * sums them to measure strings. Until one of these has filled the table, every width is 0.
 */
#include "display/FontMetrics.h"

#include "assets/Image.h"

#include <algorithm>
#include <cstdio>

bool FontMetrics::Read(const Image& font, const char* fileName)
{
    if (font.numCols != pictureSide || font.numRows != pictureSide)
    {
        std::printf("%s is %d x %d pixels, not a %d x %d font, not read!\n", fileName, font.numCols,
                    font.numRows, pictureSide, pictureSide);
        return false;
    }
    for (int i = 0; i < glyphCount; i++)
    {
        // For 'A', code 65, i is 33 and the advance is the red of pixel 255 * 256 + 33.
        Advances[i] = i == solidCell ? 0 : font.Pixels[advanceRow * pictureSide + i].r;
    }
    return true;
}

bool FontMetrics::Load(const char* fileName)
{
    Image font;
    return font.LoadBmp(fileName) && Read(font, fileName);
}

void FontMetrics::Take(const int (&advances)[glyphCount])
{
    std::copy(advances, advances + glyphCount, Advances);
}

int FontMetrics::Advance(int glyph) const
{
    const int i = glyph - firstGlyph;
    // Codes outside 32 to 127 add no width.
    return i >= 0 && i < glyphCount ? Advances[i] : 0;
}

int FontMetrics::Width(const char* text) const
{
    int width = 0;
    for (const char* c = text; *c != '\0'; c++)
    {
        width += Advance(static_cast<unsigned char>(*c));
    }
    return width;
}
