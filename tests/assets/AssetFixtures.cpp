#include "AssetFixtures.h"

#include <cstdio>

const char* const dxfSectionStart = "  0\nSECTION\n  2\nENTITIES\n  0\n";
const char* const dxfSectionEnd = "ENDSEC\n  0\nEOF\n";

static std::string Number(double value)
{
    char text[32];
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
            const int groupCode = 10 * (axis + 1) + corner;
            text +=
                " " + std::to_string(groupCode) + "\n" + Number(corners[corner * 3 + axis]) + "\n";
        }
    }
    return text + "  0\n";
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
    bytes.resize(pixelOffset, '\0');
    PutLittleEndian(bytes, 10, pixelOffset, 4);
    PutLittleEndian(bytes, 14, layout.infoSize, 4);
    PutLittleEndian(bytes, 30, layout.compression, 4);
    const int padding = (4 - width * 3 % 4) % 4;
    for (int i = 0; i < height; i++)
    {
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
