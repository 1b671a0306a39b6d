#pragma once

class Image;

// How far the display's font carries the pen and how far its glyphs reach around it, read from the
// same picture the glyph texture is made of, without GL: the display's layout is planned with it.
class FontMetrics
{
public:
    // The picture's layout, as scripts/make_data.py writes it.
    static const int firstGlyph = 32;
    static const int glyphCount = 96;
    static const int pictureSide = 256;
    // The picture's top row: pixel i holds glyph i's advance.
    static const int advanceRow = pictureSide - 1;
    // The last cell holds no glyph the game draws (DEL); the atlas fills it, for boxes.
    static const int solidCell = 95;
    // How far any glyph reaches around its origin, in pixels at its own size.
    static const int ascent = 15;
    static const int descent = 5;
    static const int slack = 1;

    // False, with a line, when the picture is not a font as the game writes it.
    bool Read(const Image& font, const char* fileName);
    bool Load(const char* fileName);
    // The advances some other font gives, glyph by glyph, from the first printable one.
    void Take(const int (&advances)[glyphCount]);
    // The pen's travel over the string, in pixels at the font's own size.
    int Width(const char* text) const;
    int Advance(int glyph) const;

private:
    int Advances[glyphCount] = {};
};
