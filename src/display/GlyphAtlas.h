#pragma once

#include "display/FontMetrics.h"

#include <vector>

// A picture in memory, three bytes a pixel, bottom row first.
struct RgbPicture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// The display's font as one texture, read from data/font.bmp: each printable ASCII glyph in a cell
// of its own, white on black, and their advances in the picture's top row. A string is then one
// draw of textured quads. On a software rasteriser each bitmap glyph costs about as much as a
// small draw call, and a line of text as much as a third of a frame.
class GlyphAtlas
{
public:
    // Reads the font into a texture; false (and strings drawn glyph by glyph) when the file is
    // missing or not laid out as the game writes it.
    bool Load(const char* fileName);
    bool IsBuilt() const { return Texture != 0; }
    // The pen's travel over the string, in pixels.
    int Width(const char* text) const { return Metrics.Width(text); }
    const FontMetrics& GetMetrics() const { return Metrics; }
    // y is the baseline, from the window's bottom; the colour is the current one. Expects
    // GL_TEXTURE_ENV_MODE GL_REPLACE and a projection in window pixels. Strings
    // drawn between Begin and End go out as one draw.
    void Begin() const;
    // Scaled about the string's origin, the glyphs' edges smoothed by the texture's filtering.
    void DrawString(const char* text, int x, int y, float scale = 1.0f) const;
    // A filled rectangle in the current colour, in the same draw as the strings.
    void DrawBox(int x, int y, int width, int height) const;
    void End() const;
    // The string's ink, at the font's own size and where DrawString puts it, painted into a
    // picture: the same pixels, without GL. y is the baseline, from the picture's bottom.
    void Paint(const char* text, int x, int y, const unsigned char (&colour)[3],
               RgbPicture& picture) const;

private:
    // A glyph's origin in the texture, and how far it carries the pen.
    struct GlyphCell
    {
        int x = 0;
        int y = 0;
        int advance = 0;
    };

    // Steps over the string to its next glyph the font holds; false at the string's end.
    bool NextGlyph(const char*& text, GlyphCell& glyph) const;

    unsigned int Texture = 0;
    // The texture's texels, kept for Paint.
    std::vector<unsigned char> Coverage;
    FontMetrics Metrics;
};
