#include "assets/ObjList.h"

#include "assets/Material.h"
#include "geometry/Vector3.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <utility>

ObjList::ObjList(const Material* material)
    : ValueCount(0), VertexCount(0), Textured(false), TextureId(0), TexCoords{},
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
}

static void ApplyMaterial(const Material& material)
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.Diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.Specular);
}

void ObjList::Draw() const
{
    ApplyMaterial(*ModelMaterial);
    if (Textured)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, TextureId);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_DOUBLE, 0, TexCoords);
    }
    glNormalPointer(GL_DOUBLE, 0, NormalArray.data());
    glVertexPointer(3, GL_DOUBLE, 0, VertexArray.data());
    glDrawArrays(GL_QUADS, 0, VertexCount);
    if (Textured)
    {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
}

void ObjList::DrawShape() const
{
    // The normal array stays enabled for the whole run, so it must point at this model's normals.
    glNormalPointer(GL_DOUBLE, 0, NormalArray.data());
    glVertexPointer(3, GL_DOUBLE, 0, VertexArray.data());
    glDrawArrays(GL_QUADS, 0, VertexCount);
}

void ObjList::DrawPlaced(const double* vertices, const double* normals, int vertexCount) const
{
    ApplyMaterial(*ModelMaterial);
    glNormalPointer(GL_DOUBLE, 0, normals);
    glVertexPointer(3, GL_DOUBLE, 0, vertices);
    glDrawArrays(GL_QUADS, 0, vertexCount);
}
