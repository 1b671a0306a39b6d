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

// The reader fills pixels beyond the end of the file with black, so a header claiming a huge
// picture costs hundreds of megabytes of zeroing and nothing else: the unit tests cover that path,
// and here it would only slow the fuzzer to a crawl. Bytes past the end read as zero, as in the
// reader.
static int64_t ClaimedPixels(const uint8_t* data, size_t size)
{
    const auto side = [&](size_t offset)
    {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; i++)
        {
            value |= uint32_t(offset + i < size ? data[offset + i] : 0) << (8 * i);
        }
        return int64_t(static_cast<int32_t>(value));
    };
    return side(18) * side(22);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int64_t pixelLimit = 1 << 16;
    if (ClaimedPixels(data, size) > pixelLimit)
    {
        return -1;
    }
    Image image;
    if (!image.DecodeBmp(data, size))
    {
        return 0;
    }
    // A picture that was read must be as big as it says: touch every pixel so ASan sees any
    // shortfall between the dimensions and the allocation.
    if (image.numRows < 0 || image.numCols < 0)
    {
        __builtin_trap();
    }
    const size_t count = static_cast<size_t>(image.numRows) * static_cast<size_t>(image.numCols);
    volatile unsigned sum = 0;
    for (size_t i = 0; i < count; i++)
    {
        sum = sum + image.Pixels[i].r + image.Pixels[i].g + image.Pixels[i].b;
    }
    return 0;
}
