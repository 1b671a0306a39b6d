#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Material;
class ObjList;

// What a model file holds, read without touching OpenGL.
struct DxfModelData
{
    bool Textured = false; // the file began with the texture header
    std::string TextureFileName;
    double TexCoords[8] = {};
    bool HasGamePlane = false;
    std::vector<double> FaceCorners; // 12 values per face, already turned into the scene's frame
};

// Never fails: damaged or foreign content gives the faces read before the damage.
void ParseDxfModel(const char* text, size_t length, DxfModelData& model);

// False when the file cannot be opened.
bool ReadDxfModel(const char* fileName, DxfModelData& model);

// Reads a model file into a finished model, creating and filling its texture when the file has
// the texture header. Reports a file that cannot be opened on stderr and returns null.
ObjList* LoadDxfModel(const char* fileName, const Material* material);
