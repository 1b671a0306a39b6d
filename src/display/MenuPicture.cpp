/*
 * Paints a text panel in main memory, copies it into a corner of a power-of-two texture, and draws
 * that corner as a quad. Show does the painting and upload and records the panel's size; Draw
 * relies on that size and on the texture's to find the used part. Draw divides by the texture's
 * sides, which are zero until a panel has been loaded, so IsLoaded has to be true before it is
 * called.
 */
#include "display/MenuPicture.h"

#include <GL/gl.h>
#include <cmath>

static unsigned char ColourByte(float channel)
{
    const long byte = std::lround(channel * 255.0f);
    return static_cast<unsigned char>(byte < 0 ? 0 : byte > 255 ? 255 : byte);
}

// OpenGL 1.1 takes only textures whose sides are powers of two.
static int TextureSide(int pixels)
{
    int side = 1;
    while (side < pixels)
    {
        side *= 2;
    }
    return side;
}

void MenuPicture::Show(const GlyphAtlas& glyphs, int width, int height, const Colour& background,
                       const std::vector<PanelLine>& lines)
{
    // Cleared before the size check, so a rejected panel leaves IsLoaded false even if an earlier
    // one had loaded.
    Loaded = false;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest)
    {
        return;
    }
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    // Three bytes per pixel with no padding between rows. Widening first keeps the product out of
    // int arithmetic.
    picture.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    const unsigned char fill[3] = {ColourByte(background.r), ColourByte(background.g),
                                   ColourByte(background.b)};
    for (std::size_t i = 0; i < picture.pixels.size(); i += 3)
    {
        picture.pixels[i] = fill[0];
        picture.pixels[i + 1] = fill[1];
        picture.pixels[i + 2] = fill[2];
    }
    for (const PanelLine& line : lines)
    {
        const unsigned char ink[3] = {ColourByte(line.colour.r), ColourByte(line.colour.g),
                                      ColourByte(line.colour.b)};
        glyphs.Paint(line.text.c_str(), line.x, line.y, ink, picture);
    }

    if (Texture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        Texture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, Texture);
    // The texture is reallocated only when the panel outgrows it on either side; a smaller panel
    // reuses the storage. A 300 by 200 panel gets 512 by 256.
    if (width > TextureWidth || height > TextureHeight)
    {
        TextureWidth = TextureSide(width);
        TextureHeight = TextureSide(height);
        // Each pixel of the quad reads exactly one texel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TextureWidth, TextureHeight, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // Rows are packed tightly, while GL by default expects each to start on a multiple of four
    // bytes: a row of 5 pixels is 15 bytes and would be read as 16, skewing the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE,
                    picture.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Loaded = true;
    Width = width;
    Height = height;
}

void MenuPicture::Draw(int left, int bottom) const
{
    // The share of the texture the panel fills: 300 of 512 texels gives s = 0.586. Texels beyond
    // it may be unset or left from a larger panel.
    const float s = static_cast<float>(Width) / TextureWidth;
    const float t = static_cast<float>(Height) / TextureHeight;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, bottom);
    glTexCoord2f(s, 0.0f);
    glVertex2i(left + Width, bottom);
    glTexCoord2f(s, t);
    glVertex2i(left + Width, bottom + Height);
    glTexCoord2f(0.0f, t);
    glVertex2i(left, bottom + Height);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}
