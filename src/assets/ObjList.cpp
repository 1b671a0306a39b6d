#include "assets/ObjList.h"

#include "assets/Material.h"
#include "geometry/Vector3.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <utility>

ObjList::ObjList(const Material* material)
    : ValueCount(0), VertexCount(0), Radius(0.0), Textured(false), TextureId(0), TexCoords{},
      ModelMaterial(material)
{
}

ObjList::~ObjList() = default;

void ObjList::AddFace(const double corners[12])
{
    VertexList.insert(VertexList.end(), corners, corners + 12);

    const Vector3 c1(corners[0], corners[1], corners[2]);
    const Vector3 c2(corners[3], corners[4], corners[5]);
    const Vector3 c4(corners[9], corners[10], corners[11]);
    // The fourth corner, not the third, gives the second edge, so a triangle (c4 == c3) still
    // gets its own normal.
    Vector3 normal = (c2 - c1).Cross(c4 - c1);
    double length = normal.Length();
    const double largest =
        std::max(std::fabs(normal.x), std::max(std::fabs(normal.y), std::fabs(normal.z)));
    if (!std::isfinite(length) && std::isfinite(largest) && largest > 0.0)
    {
        // Huge corners give a finite cross product whose squares overflow: shrink it first.
        normal.Set(normal.x / largest, normal.y / largest, normal.z / largest);
        length = normal.Length();
    }
    if (length > 0.0 && std::isfinite(length))
    {
        normal.Normalize();
    }
    else
    {
        // Corners on one line have no plane, and an infinite cross product no direction; point
        // such a face up rather than divide by zero or infinity.
        normal.Set(0.0, 1.0, 0.0);
    }
    for (int corner = 0; corner < 4; corner++)
    {
        NormalList.push_back(normal.x);
        NormalList.push_back(normal.y);
        NormalList.push_back(normal.z);
    }
    ValueCount += 12;
}

void ObjList::SetTexture(unsigned int textureId, const double texCoords[8])
{
    Textured = true;
    TextureId = textureId;
    for (int i = 0; i < 8; i++)
    {
        TexCoords[i] = texCoords[i];
    }
}

void ObjList::Build()
{
    // Moving hands the lists' storage over as it is: exactly ValueCount doubles each.
    VertexArray = std::move(VertexList);
    NormalArray = std::move(NormalList);
    VertexArray.shrink_to_fit();
    NormalArray.shrink_to_fit();
    VertexList = std::vector<double>();
    NormalList = std::vector<double>();
    VertexCount = ValueCount / 3;
    Extent = Box();
    Radius = 0.0;
    for (int vertex = 0; vertex < VertexCount; vertex++)
    {
        const double* v = &VertexArray[3 * vertex];
        Vector3 corner(v[0], v[1], v[2]);
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z))
        {
            // A corner off to infinity, or nowhere: nothing can be said about where it shows.
            const double far = HUGE_VAL;
            Extent.Include(Vector3(-far, -far, -far));
            corner.Set(far, far, far);
        }
        Extent.Include(corner);
        Radius = std::max(Radius, corner.Length());
    }
}

// The index of the shared vertex at this corner, added when no earlier corner lay exactly there.
static unsigned int SharedVertex(const double* corner, std::vector<double>& vertices,
                                 std::vector<double>& normalSums)
{
    const size_t count = vertices.size() / 3;
    for (size_t vertex = 0; vertex < count; vertex++)
    {
        const double* v = &vertices[3 * vertex];
        if (v[0] == corner[0] && v[1] == corner[1] && v[2] == corner[2])
        {
            return static_cast<unsigned int>(vertex);
        }
    }
    vertices.insert(vertices.end(), corner, corner + 3);
    normalSums.insert(normalSums.end(), 3, 0.0);
    return static_cast<unsigned int>(count);
}

void ObjList::ShareCorners()
{
    std::vector<double> vertices;
    std::vector<double> normalSums;
    std::vector<unsigned int> indices;
    for (int face = 0; face < VertexCount / 4; face++)
    {
        unsigned int corner[4];
        for (int i = 0; i < 4; i++)
        {
            corner[i] = SharedVertex(&VertexArray[12 * face + 3 * i], vertices, normalSums);
            // A triangle's repeated corner must not count its face twice.
            bool repeated = false;
            for (int earlier = 0; earlier < i; earlier++)
            {
                repeated = repeated || corner[earlier] == corner[i];
            }
            for (int axis = 0; axis < 3 && !repeated; axis++)
            {
                normalSums[3 * corner[i] + axis] += NormalArray[12 * face + axis];
            }
        }
        // The quad's two triangles as glDrawArrays(GL_QUADS) would split it; a triangle's
        // repeated corner leaves the second one without area, and it is dropped.
        const unsigned int triangles[2][3] = {{corner[0], corner[1], corner[2]},
                                              {corner[0], corner[2], corner[3]}};
        for (const unsigned int* t : triangles)
        {
            if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0])
            {
                indices.insert(indices.end(), t, t + 3);
            }
        }
    }
    for (size_t vertex = 0; vertex < normalSums.size() / 3; vertex++)
    {
        Vector3 normal(normalSums[3 * vertex], normalSums[3 * vertex + 1],
                       normalSums[3 * vertex + 2]);
        if (normal.Length() > 0.0)
        {
            normal.Normalize();
        }
        else
        {
            // Faces turned exactly against each other: point the corner up, as a face without a
            // plane is.
            normal.Set(0.0, 1.0, 0.0);
        }
        normalSums[3 * vertex] = normal.x;
        normalSums[3 * vertex + 1] = normal.y;
        normalSums[3 * vertex + 2] = normal.z;
    }
    VertexArray = std::move(vertices);
    NormalArray = std::move(normalSums);
    IndexArray = std::move(indices);
    ValueCount = static_cast<int>(VertexArray.size());
    VertexCount = ValueCount / 3;
}

static void ApplyMaterial(const Material& material)
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.Diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.Specular);
}

void ObjList::Draw() const
{
    DrawWithTexture(TextureId);
}

void ObjList::DrawWithTexture(unsigned int textureId) const
{
    ApplyMaterial(*ModelMaterial);
    if (Textured)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textureId);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_DOUBLE, 0, TexCoords);
    }
    DrawShape();
    if (Textured)
    {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
}

void ObjList::DrawShape() const
{
    // The normal array stays enabled for the whole run, so it must point at this model's normals.
    DrawArrays(VertexArray.data(), NormalArray.data(), VertexCount, IndexArray.data(),
               GetIndexCount());
}

void ObjList::DrawPlaced(const double* vertices, const double* normals, int vertexCount,
                         const unsigned int* indices, int indexCount) const
{
    ApplyMaterial(*ModelMaterial);
    DrawArrays(vertices, normals, vertexCount, indices, indexCount);
}

void ObjList::DrawArrays(const double* vertices, const double* normals, int vertexCount,
                         const unsigned int* indices, int indexCount)
{
    glNormalPointer(GL_DOUBLE, 0, normals);
    glVertexPointer(3, GL_DOUBLE, 0, vertices);
    if (indexCount > 0)
    {
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, indices);
    }
    else
    {
        glDrawArrays(GL_QUADS, 0, vertexCount);
    }
}
