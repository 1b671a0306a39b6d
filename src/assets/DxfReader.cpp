#include "assets/DxfReader.h"

#include "assets/ObjList.h"

#include <cstdio>

void ParseDxfModel(const char*, size_t, DxfModelData&) {}

bool ReadDxfModel(const char*, DxfModelData&)
{
    return false;
}

ObjList* LoadDxfModel(const char* fileName, Material*)
{
    std::fprintf(stderr, "%s : DXF Model could not be loaded.\n", fileName);
    return nullptr;
}
