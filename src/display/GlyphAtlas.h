#pragma once

// The display's font as one texture: each glyph of GLUT's bitmap font drawn once, read back, and
// from then on a string is one draw of textured quads. On a software rasteriser each bitmap glyph
// costs about as much as a small draw call, and a line of text as much as a third of a frame.
class GlyphAtlas
{
public:
    // Draws the glyphs in the window's bottom left corner and clears it again, so call it before
    // the scene of a frame; false (and strings drawn glyph by glyph) in a window too small for it.
    bool Build(int windowWidth, int windowHeight);
    bool IsBuilt() const { return Texture != 0; }
    // y is the baseline, from the window's bottom; the colour is the current one. Expects
    // GL_TEXTURE_ENV_MODE GL_REPLACE and a projection in window pixels. Strings
    // drawn between Begin and End go out as one draw.
    void Begin() const;
    void DrawString(const char* text, int x, int y) const;
    // A filled rectangle in the current colour, in the same draw as the strings.
    void DrawBox(int x, int y, int width, int height) const;
    void End() const;

private:
    static const int firstGlyph = 32;
    static const int glyphCount = 96;

    unsigned int Texture = 0;
    int Advances[glyphCount] = {};
};
