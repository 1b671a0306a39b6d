#pragma once

#include <cstddef>
#include <string>
#include <vector>

class FileBytes;
class Material;
class ObjList;

// In the game's own form a name line holds at most this many characters and the texture file
// name at most dxfTextureNameLimit; the rest of a longer line reads as the next line.
const size_t dxfNameLineLimit = 18;
const size_t dxfTextureNameLimit = 38;

// What a model file holds, read without touching OpenGL.
struct DxfModelData
{
    bool Textured = false; // the file began with the texture header
    std::string TextureFileName;
    double TexCoords[8] = {};
    bool HasGamePlane = false;
    std::vector<double> FaceCorners; // 12 values per face, already turned into the scene's frame
    bool Binary = false;             // a binary drawing, which is not read
};

// Never fails: damaged or foreign content gives the faces read before the damage.
void ParseDxfModel(const char* text, size_t length, DxfModelData& model);
void ParseDxfModel(FileBytes& in, DxfModelData& model);

// False when the file cannot be opened.
bool ReadDxfModel(const char* fileName, DxfModelData& model);

// Reads a model file into a finished model, creating and filling its texture when the file has
// the texture header. Reports a file that cannot be opened on stderr and returns null; a binary
// file or one without faces is reported too, and gives an empty model.
ObjList* LoadDxfModel(const char* fileName, const Material* material);
