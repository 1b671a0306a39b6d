/*
 * Gathers placed copies of each model into one set of arrays, so that a model's copies go out in a
 * single call. A frame runs Clear, then Add for each object, then Draw. Groups are found by the
 * model's address and stay in the list after Clear, so their arrays can be refilled.
 */
#include "display/ModelBatch.h"

#include "assets/ObjList.h"
#include "geometry/Matrix4.h"
#include "objects/SceneObject.h"

// Multiplies by the upper 3 by 3 part of a column-major matrix, then adds the offset. The matrix's
// own translation is not read.
static void AppendTurned(const Matrix4& turn, const double* from, int vertexCount,
                         const double offset[3], std::vector<double>& to)
{
    for (int vertex = 0; vertex < vertexCount; vertex++)
    {
        const double* v = from + 3 * vertex;
        for (int row = 0; row < 3; row++)
        {
            to.push_back(turn.m[row] * v[0] + turn.m[4 + row] * v[1] + turn.m[8 + row] * v[2] +
                         offset[row]);
        }
    }
}

void ModelBatch::Clear()
{
    for (Group& group : Groups)
    {
        // A model that had no objects in the last draw gives its memory back, so a burst of bullets
        // holds none once it is over.
        if (group.vertices.empty())
        {
            // Swapping with a temporary frees the storage, which clear() alone would keep. A group
            // reaches this branch on the second Clear in a row without an Add between them.
            std::vector<double>().swap(group.vertices);
            std::vector<double>().swap(group.normals);
            std::vector<unsigned int>().swap(group.indices);
        }
        group.vertices.clear();
        group.normals.clear();
        group.indices.clear();
    }
}

void ModelBatch::Add(const SceneObject& object, const ObjList& objectModel)
{
    const ObjList* model = &objectModel;
    Group* group = nullptr;
    for (Group& candidate : Groups)
    {
        if (candidate.model == model)
        {
            group = &candidate;
        }
    }
    if (group == nullptr)
    {
        // The pointer into Groups stays good for the rest of this call because nothing more is
        // pushed.
        Groups.push_back(Group{model, {}, {}, {}});
        group = &Groups.back();
    }
    const Matrix4 turn = object.GetTurn();
    const Vector3 position = object.GetPosition();
    const double offset[3] = {position.x, position.y, position.z};
    const double none[3] = {0.0, 0.0, 0.0};
    // Counted before this copy's vertices are appended, so its indices can be shifted past the
    // earlier copies. With 8 vertices already held, the model's index 3 becomes 11.
    const unsigned int first = static_cast<unsigned int>(group->vertices.size() / 3);
    const unsigned int* indices = model->GetIndexArray();
    for (int i = 0; i < model->GetIndexCount(); i++)
    {
        group->indices.push_back(first + indices[i]);
    }
    AppendTurned(turn, model->GetVertexArray(), model->GetVertexCount(), offset, group->vertices);
    // Normals are directions: they turn with the object but must not move with it, hence the zero
    // offset.
    AppendTurned(turn, model->GetNormalArray(), model->GetVertexCount(), none, group->normals);
}

void ModelBatch::Draw() const
{
    for (const Group& group : Groups)
    {
        // Groups outlive their objects, so one may be empty here; its model is then not
        // dereferenced.
        if (!group.vertices.empty())
        {
            group.model->DrawPlaced(group.vertices.data(), group.normals.data(),
                                    static_cast<int>(group.vertices.size() / 3),
                                    group.indices.data(), static_cast<int>(group.indices.size()));
        }
    }
}
