#include "assets/Image.h"

#include "assets/FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

// The file header, then the largest information header read (124 bytes).
static const size_t fileHeaderSize = 14;
static const size_t headerBytesRead = fileHeaderSize + 124;
static const size_t pixelOffsetOffset = 10;
static const size_t infoSizeOffset = 14;
static const size_t widthOffset = 18;
static const size_t heightOffset = 22;
static const size_t bitsPerPixelOffset = 28;
static const size_t compressionOffset = 30;
// Every information header that begins with the 40-byte one; the longer ones add colour masks
// and colour space, which say nothing about uncompressed 24-bit pixels.
static const uint32_t knownInfoSizes[] = {40, 52, 56, 108, 124};
static const unsigned int supportedBitsPerPixel = 24;
static const uint32_t uncompressed = 0;
static const size_t bytesPerPixel = 3;
// Far beyond any texture the game uses, and small enough that a damaged header cannot ask for
// more memory than a machine has.
static const int64_t maxPixelCount = int64_t(16384) * 16384;

static uint32_t ReadU32(const unsigned char* bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) |
           (uint32_t(bytes[offset + 2]) << 16) | (uint32_t(bytes[offset + 3]) << 24);
}

static unsigned int ReadU16(const unsigned char* bytes, size_t offset)
{
    return bytes[offset] | (bytes[offset + 1] << 8);
}

static bool IsKnownInfoSize(uint32_t size)
{
    for (uint32_t known : knownInfoSizes)
    {
        if (size == known)
        {
            return true;
        }
    }
    return false;
}

Image::Image() : Pixels(nullptr), numRows(0), numCols(0) {}

Image::~Image()
{
    delete[] Pixels;
}

bool Image::LoadBmp(const char* fileName)
{
    FileBytes bytes;
    if (!bytes.Open(fileName))
    {
        std::printf(" can't open file: %s\n", fileName);
        return false;
    }
    return ReadBmp(bytes);
}

bool Image::DecodeBmp(const unsigned char* bytes, size_t length)
{
    FileBytes in;
    in.OpenMemory(reinterpret_cast<const char*>(bytes), length);
    return ReadBmp(in);
}

bool Image::ReadBmp(FileBytes& in)
{
    delete[] Pixels;
    Pixels = nullptr;
    numRows = 0;
    numCols = 0;

    // A header cut short reads as zeros from there on.
    unsigned char header[headerBytesRead] = {};
    in.Read(header, headerBytesRead);

    if (ReadU16(header, bitsPerPixelOffset) != supportedBitsPerPixel)
    {
        std::puts("not a 24 bit/pixelimage!");
        return false;
    }
    const uint32_t infoSize = ReadU32(header, infoSizeOffset);
    if (!IsKnownInfoSize(infoSize))
    {
        std::printf("BMP image has an information header of %u bytes, not read!\n",
                    static_cast<unsigned int>(infoSize));
        return false;
    }
    if (ReadU32(header, compressionOffset) != uncompressed)
    {
        std::puts("BMP image is compressed, not read!");
        return false;
    }

    const int32_t width = static_cast<int32_t>(ReadU32(header, widthOffset));
    const int32_t height = static_cast<int32_t>(ReadU32(header, heightOffset));
    // A negative height stores the rows top to bottom; the picture is as high either way.
    const bool topDown = height < 0 && height != INT32_MIN;
    const int32_t rows = topDown ? -height : height;
    std::printf("numRows,numCols = %d,%d\n", static_cast<int>(rows), static_cast<int>(width));

    if (width <= 0 || rows <= 0 || int64_t(width) * rows > maxPixelCount)
    {
        return false;
    }
    const uint32_t pixelOffset = ReadU32(header, pixelOffsetOffset);
    if (pixelOffset < fileHeaderSize + infoSize)
    {
        std::printf("BMP image has its pixels at byte %u, inside its header, not read!\n",
                    static_cast<unsigned int>(pixelOffset));
        return false;
    }
    // Rows are padded to whole 32-bit words; the padding carries nothing, and the last row's may
    // be left out.
    const size_t cols = static_cast<size_t>(width);
    const size_t rowBytes = cols * bytesPerPixel;
    const size_t rowLength = (rowBytes + 3) / 4 * 4;
    const uint64_t pixelsEnd = uint64_t(pixelOffset) + uint64_t(rowLength) * (rows - 1) + rowBytes;
    // Checked before anything is allocated, so no picture needs more memory than its file holds.
    if (pixelsEnd > in.Size())
    {
        std::puts("BMP image is shorter than its pixel rows, not read!");
        return false;
    }

    Rgb* pixels = new (std::nothrow) Rgb[static_cast<size_t>(rows) * cols];
    std::vector<unsigned char> row;
    if (pixels == nullptr)
    {
        return false;
    }
    row.resize(rowLength);
    in.Seek(pixelOffset);
    for (int32_t fileRow = 0; fileRow < rows; fileRow++)
    {
        const size_t wanted = fileRow + 1 < rows ? rowLength : rowBytes;
        if (in.Read(row.data(), wanted) != wanted)
        {
            // The file shrank while it was read.
            delete[] pixels;
            std::puts("BMP image is shorter than its pixel rows, not read!");
            return false;
        }
        // Memory holds the bottom row first, where OpenGL wants texture row 0.
        const int32_t pictureRow = topDown ? rows - 1 - fileRow : fileRow;
        Rgb* out = pixels + static_cast<size_t>(pictureRow) * cols;
        for (size_t col = 0; col < cols; col++)
        {
            const unsigned char* bgr = row.data() + col * bytesPerPixel;
            out[col].r = bgr[2];
            out[col].g = bgr[1];
            out[col].b = bgr[0];
        }
    }

    Pixels = pixels;
    numRows = rows;
    numCols = width;
    return true;
}
