/*
 * Builds DXF and BMP files as in-memory strings, byte by byte. DXF text comes in two shapes:
 * DxfEntity pieces joined between dxfSectionStart and dxfSectionEnd, and DrawingFace pieces
 * wrapped by Drawing. Both BMP builders start from BmpHeader, append the pixel rows and write the
 * file size last, once the length is known.
 */
#include "AssetFixtures.h"

#include <cstdio>

// Ends with group code 0 so that an entity name can follow directly. DxfEntity ends the same way,
// so entities chain and dxfSectionEnd can start with the bare name ENDSEC.
const char* const dxfSectionStart = "  0\nSECTION\n  2\nENTITIES\n  0\n";
const char* const dxfSectionEnd = "ENDSEC\n  0\nEOF\n";

static std::string Number(double value)
{
    char text[32];
    // Seventeen significant digits bring a double back exactly when parsed, so tests can compare
    // with ==.
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

std::string DxfEntity(const std::string& name, const double corners[12])
{
    std::string text = name + "\n  8\n0\n";
    for (int corner = 0; corner < 4; corner++)
    {
        for (int axis = 0; axis < 3; axis++)
        {
            // The tens digit gives the axis and the units digit the corner: corner 2, axis 1 gives
            // 10 * 2 + 2 = 22, with its value in corners[7].
            const int groupCode = 10 * (axis + 1) + corner;
            text +=
                " " + std::to_string(groupCode) + "\n" + Number(corners[corner * 3 + axis]) + "\n";
        }
    }
    return text + "  0\n";
}

std::string DrawingFace(const double corners[12], bool triangle)
{
    std::string text = "999\nmodelled by hand\n  0\n3DFACE\n  5\n2F\n330\n1F\n100\nEntityData\n"
                       "  8\nHull Plates\n 62\n     3\n100\nFaceData\n";
    for (int corner = 0; corner < (triangle ? 3 : 4); corner++)
    {
        for (int axis = 0; axis < 3; axis++)
        {
            const int groupCode = 10 * (axis + 1) + corner;
            text += std::to_string(groupCode) + "\n" + Number(corners[corner * 3 + axis]) + "\n";
        }
    }
    return text + " 70\n     5\n210\n0.0\n220\n0.0\n230\n1.0\n";
}

std::string Drawing(const std::string& entities)
{
    // This face sits in BLOCKS, so a reader that ignores section bounds would return it as an
    // extra face.
    const double blockFace[12] = {9, 9, 9, 8, 9, 9, 8, 8, 9, 9, 8, 9};
    return "999\nwritten for the tests\n"
           "  0\nSECTION\n  2\nHEADER\n  9\n$INSBASE\n"
           " 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nCLASSES\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n"
           "  2\nHull Plates\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nSpare\n 70\n0\n" +
           DrawingFace(blockFace) +
           "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities +
           "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  3\nGROUPS\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

std::string DxfTextureHeader(const std::string& pictureName, const double texCoords[8])
{
    std::string text = "TEXTURED\n" + pictureName + "\n";
    for (int i = 0; i < 8; i++)
    {
        text += Number(texCoords[i]) + (i == 7 ? "\n" : " ");
    }
    return text;
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    for (char c : text)
    {
        if (c == '\n')
        {
            result += '\r';
        }
        result += c;
    }
    return result;
}

static void PutLittleEndian(std::string& bytes, size_t offset, unsigned int value, int size)
{
    for (int i = 0; i < size; i++)
    {
        // Least significant byte first: 54 in four bytes becomes 36 00 00 00 in hex. Bytes are
        // overwritten in place, so the string must already reach offset + size.
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

std::string BmpHeader(int width, int height, int bitsPerPixel)
{
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 10, 54, 4);
    PutLittleEndian(bytes, 14, 40, 4);
    PutLittleEndian(bytes, 18, static_cast<unsigned int>(width), 4);
    // A negative height keeps its two's complement pattern: -2 is stored as FE FF FF FF.
    PutLittleEndian(bytes, 22, static_cast<unsigned int>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2);
    PutLittleEndian(bytes, 28, static_cast<unsigned int>(bitsPerPixel), 2);
    return bytes;
}

std::string BmpFile(int width, int height, const std::vector<Rgb>& pixels, int padding,
                    unsigned char padValue)
{
    std::string bytes = BmpHeader(width, height, 24);
    for (int row = 0; row < height; row++)
    {
        for (int col = 0; col < width; col++)
        {
            const Rgb& pixel = pixels[row * width + col];
            bytes += static_cast<char>(pixel.b);
            bytes += static_cast<char>(pixel.g);
            bytes += static_cast<char>(pixel.r);
        }
        bytes.append(padding, static_cast<char>(padValue));
    }
    PutLittleEndian(bytes, 2, static_cast<unsigned int>(bytes.size()), 4);
    return bytes;
}

std::string LaidOutBmpFile(int width, int height, const std::vector<Rgb>& pixels,
                           const BmpLayout& layout)
{
    const unsigned int pixelOffset = 14 + layout.infoSize + layout.gap;
    std::string bytes = BmpHeader(width, layout.topDown ? -height : height, 24);
    // With infoSize 40 and gap 0 the offset is 54 and nothing grows; a longer header or a gap is
    // filled with zeros.
    bytes.resize(pixelOffset, '\0');
    PutLittleEndian(bytes, 10, pixelOffset, 4);
    PutLittleEndian(bytes, 14, layout.infoSize, 4);
    PutLittleEndian(bytes, 30, layout.compression, 4);
    // Rows fill up to a multiple of 4 bytes. Width 3 takes 9 bytes and gets 3 more; width 4 takes
    // 12, where the outer % 4 turns 4 into 0.
    const int padding = (4 - width * 3 % 4) % 4;
    for (int i = 0; i < height; i++)
    {
        // The pixels come bottom row first, so a top-down file takes them in reverse: with height
        // 3, row 2 is written first.
        const int row = layout.topDown ? height - 1 - i : i;
        for (int col = 0; col < width; col++)
        {
            const Rgb& pixel = pixels[row * width + col];
            bytes += static_cast<char>(pixel.b);
            bytes += static_cast<char>(pixel.g);
            bytes += static_cast<char>(pixel.r);
        }
        bytes.append(padding, '\0');
    }
    PutLittleEndian(bytes, 2, static_cast<unsigned int>(bytes.size()), 4);
    return bytes;
}
