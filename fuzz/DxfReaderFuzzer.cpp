#include "assets/DxfReader.h"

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
    DxfModelData model;
    ParseDxfModel(reinterpret_cast<const char*>(data), size, model);
    // Whatever the damage, the reader hands over whole faces only, a game plane stands alone and
    // the texture name keeps to its line limit.
    const size_t values = model.FaceCorners.size();
    if (values % 12 != 0 || (model.HasGamePlane && values > 12) ||
        model.TextureFileName.size() > dxfTextureNameLimit)
    {
        __builtin_trap();
    }
    return 0;
}
