#include "assets/Texture.h"

#include "assets/Image.h"

#include <GL/gl.h>
#include <GL/glu.h>

// The pixels go to OpenGL as they are, three bytes each.
static_assert(sizeof(Rgb) == 3, "Rgb must be packed for the upload");

void LoadTexture(const char* fileName)
{
    Image picture;
    const bool loaded = picture.LoadBmp(fileName);

    // Image rows are tightly packed, three bytes a pixel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Coordinates beyond 0 to 1 tile the picture, and texels stay sharp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    if (loaded)
    {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, picture.numCols, picture.numRows, GL_RGB,
                          GL_UNSIGNED_BYTE, picture.Pixels);
    }
}
