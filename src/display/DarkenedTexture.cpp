/*
 * Builds a darkened copy of a texture by reading its levels back from GL, scaling their bytes on
 * the CPU and uploading them to a second texture. The copy's id and the inputs it was made from
 * are kept between calls, so the readback runs only when one of them changes.
 */
#include "display/DarkenedTexture.h"

#include <GL/gl.h>
#include <cmath>
#include <iterator>
#include <vector>

// Far more than any texture's levels: a side of 2^31 texels.
static const int maxLevels = 32;
static const GLenum copiedParameters[] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                                          GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER};

struct TextureLevel
{
    GLint width = 0;
    GLint height = 0;
    std::vector<unsigned char> pixels;
};

// The level of the texture bound, darkened; no pixels when the texture has no such level.
static TextureLevel ReadLevelDarkened(int level, float brightness)
{
    TextureLevel read;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &read.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &read.height);
    if (read.width <= 0 || read.height <= 0)
    {
        return TextureLevel();
    }
    read.pixels.resize(static_cast<std::size_t>(read.width) * read.height * 3);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, read.pixels.data());
    for (unsigned char& channel : read.pixels)
    {
        // Expects a brightness from 0 to 1, so that the result fits a byte: 200 at 0.25 becomes
        // 50.
        channel = static_cast<unsigned char>(std::lround(channel * brightness));
    }
    return read;
}

unsigned int DarkenedTexture::Of(unsigned int source, float brightness)
{
    if (Texture != 0 && source == Source && brightness == Brightness)
    {
        return Texture;
    }
    if (Texture == 0)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        Texture = texture;
    }
    Source = source;
    Brightness = brightness;

    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows must be unpadded to match the buffer of width * height * 3 bytes: at GL's default
    // alignment of 4, rows 2 texels wide would start 8 bytes apart instead of 6 and could overrun
    // it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint parameters[std::size(copiedParameters)];
    glBindTexture(GL_TEXTURE_2D, source);
    for (std::size_t i = 0; i < std::size(copiedParameters); i++)
    {
        glGetTexParameteriv(GL_TEXTURE_2D, copiedParameters[i], &parameters[i]);
    }
    glBindTexture(GL_TEXTURE_2D, Texture);
    // GL's default minifying filter needs mipmaps, so without the source's filter a copy with one
    // level would be incomplete.
    for (std::size_t i = 0; i < std::size(copiedParameters); i++)
    {
        glTexParameteri(GL_TEXTURE_2D, copiedParameters[i], parameters[i]);
    }
    for (int level = 0; level < maxLevels; level++)
    {
        glBindTexture(GL_TEXTURE_2D, source);
        const TextureLevel read = ReadLevelDarkened(level, brightness);
        // GL reports width 0 for an undefined level, so a 64 x 64 source with all its mipmaps
        // stops at level 7.
        if (read.pixels.empty())
        {
            break;
        }
        glBindTexture(GL_TEXTURE_2D, Texture);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, read.width, read.height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, read.pixels.data());
    }
    glPopClientAttrib();
    glPopAttrib();
    return Texture;
}
