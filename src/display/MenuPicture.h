#pragma once

#include "display/Colour.h"
#include "display/GlyphAtlas.h"

#include <string>
#include <vector>

// A line of text on a panel: its pen's start and baseline from the panel's bottom left.
struct PanelLine
{
    std::string text;
    int x;
    int y;
    Colour colour;
};

// An opaque panel and its text painted into one texture whenever they change, and drawn as one
// quad: on a software rasteriser the menu's hundred-odd glyph quads, each with its own setup, cost
// several times as much as the pixels they cover.
class MenuPicture
{
public:
    // Paints and loads the panel. A panel larger than a texture may be is not loaded.
    void Show(const GlyphAtlas& glyphs, int width, int height, const Colour& background,
              const std::vector<PanelLine>& lines);
    bool IsLoaded() const { return Loaded; }
    // In window pixels, with the panel's bottom left at (left, bottom), through the depth and
    // stencil state as it is. Expects GL_TEXTURE_ENV_MODE GL_REPLACE; leaves the state it
    // changes as it found it.
    void Draw(int left, int bottom) const;

private:
    unsigned int Texture = 0;
    int TextureWidth = 0;
    int TextureHeight = 0;
    bool Loaded = false;
    int Width = 0;
    int Height = 0;
};
