#pragma once

#include <cstddef>

class FileBytes;

struct Rgb
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};

// A picture read from an uncompressed 24-bit BMP file, bottom row first, as OpenGL wants row 0.
// Rows stored top down are turned; compressed files and files shorter than their rows are
// refused with a line of their own.
class Image
{
public:
    Image();
    ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool LoadBmp(const char* fileName);
    // The same reading on bytes already in memory, console lines included.
    bool DecodeBmp(const unsigned char* bytes, size_t length);
    bool ReadBmp(FileBytes& in);

    Rgb* Pixels;
    int numRows;
    int numCols;
};
