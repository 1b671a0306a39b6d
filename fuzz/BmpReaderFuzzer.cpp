#include "assets/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader's console lines would drown libFuzzer's own report, which goes to stderr.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Image image;
    if (!image.DecodeBmp(data, size))
    {
        return 0;
    }
    // A picture that was read must be as big as it says, and never bigger than its file: touch
    // every pixel so ASan sees any shortfall between the dimensions and the allocation.
    if (image.numRows < 0 || image.numCols < 0)
    {
        __builtin_trap();
    }
    const size_t count = static_cast<size_t>(image.numRows) * static_cast<size_t>(image.numCols);
    if (count * 3 > size)
    {
        __builtin_trap();
    }
    volatile unsigned sum = 0;
    for (size_t i = 0; i < count; i++)
    {
        sum = sum + image.Pixels[i].r + image.Pixels[i].g + image.Pixels[i].b;
    }
    return 0;
}
