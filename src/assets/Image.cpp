#include "assets/Image.h"

Image::Image() : Pixels(nullptr), numRows(0), numCols(0) {}

Image::~Image()
{
    delete[] Pixels;
}

bool Image::LoadBmp(const char*)
{
    return false;
}

bool Image::DecodeBmp(const unsigned char*, size_t)
{
    return false;
}
