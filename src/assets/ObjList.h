#pragma once

#include "geometry/Box.h"

#include <vector>

class Material;

// A drawable model: four-cornered faces with one flat normal each, converted once into the
// tightly packed double arrays that glDrawArrays reads.
class ObjList
{
public:
    explicit ObjList(const Material* material);
    virtual ~ObjList();

    ObjList(const ObjList&) = delete;
    ObjList& operator=(const ObjList&) = delete;

    // Corner 1 x, y, z through corner 4 x, y, z; a triangle repeats its third corner.
    void AddFace(const double corners[12]);
    // Only meaningful on a single-face model: the coordinates cover exactly four vertices.
    void SetTexture(unsigned int textureId, const double texCoords[8]);
    void Build();
    // Merges the corners that faces share into one vertex with the mean of their normals and
    // draws the faces as indexed triangles: each corner is lit once a draw instead of once per
    // face, and the light runs smoothly over the edges. For small round untextured models, after
    // Build.
    void ShareCorners();
    void Draw() const;
    // With another texture of the same size in place of its own, a darkened copy say.
    void DrawWithTexture(unsigned int textureId) const;
    // The faces' coverage alone, for passes that write neither colour nor depth: there the
    // material and the texture change no pixel, and sampling the texture would only cost time.
    void DrawShape() const;
    // This model's material on faces placed elsewhere, copies of this model's moved and turned;
    // untextured models only.
    // Shared corners are given with the triangles' indices into them, faces with none.
    void DrawPlaced(const double* vertices, const double* normals, int vertexCount,
                    const unsigned int* indices, int indexCount) const;

    int GetValueCount() const { return ValueCount; }
    int GetVertexCount() const { return VertexCount; }
    const double* GetVertexArray() const { return VertexArray.data(); }
    const double* GetNormalArray() const { return NormalArray.data(); }
    // Zero until ShareCorners; then three a triangle.
    int GetIndexCount() const { return static_cast<int>(IndexArray.size()); }
    const unsigned int* GetIndexArray() const { return IndexArray.data(); }
    // Around every corner, in the model's own frame; set by Build.
    const Box& GetExtent() const { return Extent; }
    // The farthest any corner lies from the model's origin; set by Build.
    double GetRadius() const { return Radius; }
    bool IsTextured() const { return Textured; }
    unsigned int GetTextureId() const { return TextureId; }
    const Material* GetMaterial() const { return ModelMaterial; }

private:
    static void DrawArrays(const double* vertices, const double* normals, int vertexCount,
                           const unsigned int* indices, int indexCount);

    // Filled by AddFace; Build moves them into the draw arrays and leaves them empty.
    std::vector<double> VertexList;
    std::vector<double> NormalList;
    int ValueCount;
    int VertexCount;
    std::vector<double> VertexArray;
    std::vector<double> NormalArray;
    std::vector<unsigned int> IndexArray;
    Box Extent;
    double Radius;
    bool Textured;
    unsigned int TextureId;
    double TexCoords[8];
    const Material* ModelMaterial;
};
