#pragma once

#include <vector>

class ObjList;
class SceneObject;

// Many objects that share a few untextured models, drawn with one call per model instead of one
// per object. On a software rasteriser each draw call costs about as much as the few faces of a
// bullet, so a long match full of bullets would pay mostly for the calls. Each object's model is
// placed on the CPU exactly as a single draw of it places it, so the picture is the same.
class ModelBatch
{
public:
    // Forgets the objects but keeps the memory, so a steady frame allocates nothing; memory that
    // went unused for a whole draw is released.
    void Clear();
    // The object drawn with the model, which must outlive the next Draw.
    void Add(const SceneObject& object, const ObjList& model);
    void Draw() const;

private:
    struct Group
    {
        const ObjList* model;
        std::vector<double> vertices;
        std::vector<double> normals;
        // Empty for a model of faces; for one of shared corners, each copy's own.
        std::vector<unsigned int> indices;
    };

    std::vector<Group> Groups;
};
