#include "assets/Image.h"

#include "assets/FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

static const size_t headerSize = 54;
static const size_t widthOffset = 18;
static const size_t heightOffset = 22;
static const size_t bitsPerPixelOffset = 28;
static const unsigned int supportedBitsPerPixel = 24;
static const size_t bytesPerPixel = 3;
// Far beyond any texture the game uses, and small enough that a damaged header cannot ask for
// more memory than a machine has.
static const int64_t maxPixelCount = int64_t(16384) * 16384;

// A file that ends early reads as zeros from there on, header and pixels alike.
static unsigned char ByteAt(const unsigned char* bytes, size_t length, size_t offset)
{
    return offset < length ? bytes[offset] : 0;
}

static unsigned int ReadU16(const unsigned char* bytes, size_t length, size_t offset)
{
    return ByteAt(bytes, length, offset) | (ByteAt(bytes, length, offset + 1) << 8);
}

static int32_t ReadI32(const unsigned char* bytes, size_t length, size_t offset)
{
    const uint32_t value = uint32_t(ByteAt(bytes, length, offset)) |
                           (uint32_t(ByteAt(bytes, length, offset + 1)) << 8) |
                           (uint32_t(ByteAt(bytes, length, offset + 2)) << 16) |
                           (uint32_t(ByteAt(bytes, length, offset + 3)) << 24);
    return static_cast<int32_t>(value);
}

Image::Image() : Pixels(nullptr), numRows(0), numCols(0) {}

Image::~Image()
{
    delete[] Pixels;
}

bool Image::LoadBmp(const char* fileName)
{
    std::vector<char> bytes;
    if (!ReadFileBytes(fileName, bytes))
    {
        std::printf(" can't open file: %s\n", fileName);
        return false;
    }
    return DecodeBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool Image::DecodeBmp(const unsigned char* bytes, size_t length)
{
    delete[] Pixels;
    Pixels = nullptr;
    numRows = 0;
    numCols = 0;

    if (ReadU16(bytes, length, bitsPerPixelOffset) != supportedBitsPerPixel)
    {
        std::fputs("not a 24 bit/pixelimage!\n", stdout);
        return false;
    }

    const int32_t width = ReadI32(bytes, length, widthOffset);
    const int32_t height = ReadI32(bytes, length, heightOffset);
    std::printf("numRows,numCols = %d,%d\n", static_cast<int>(height), static_cast<int>(width));
    std::fflush(stdout);

    if (width <= 0 || height <= 0 || int64_t(width) * height > maxPixelCount)
    {
        return false;
    }
    const size_t cols = static_cast<size_t>(width);
    const size_t rows = static_cast<size_t>(height);
    Rgb* pixels = new (std::nothrow) Rgb[rows * cols];
    if (pixels == nullptr)
    {
        return false;
    }

    // Rows are padded to whole 32-bit words; the padding carries nothing.
    const size_t rowLength = (cols * bytesPerPixel + 3) / 4 * 4;
    for (size_t row = 0; row < rows; row++)
    {
        const size_t rowStart = headerSize + row * rowLength;
        if (rowStart >= length)
        {
            break;
        }
        Rgb* out = pixels + row * cols;
        for (size_t col = 0; col < cols; col++)
        {
            const size_t at = rowStart + col * bytesPerPixel;
            out[col].b = ByteAt(bytes, length, at);
            out[col].g = ByteAt(bytes, length, at + 1);
            out[col].r = ByteAt(bytes, length, at + 2);
        }
    }

    Pixels = pixels;
    numRows = height;
    numCols = width;
    return true;
}
