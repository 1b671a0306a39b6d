/*
 * Builds small materials and finished models on the heap for tests, handing each back as a raw
 * pointer.
 */
#include "support/ModelFixtures.h"

#include "assets/Material.h"
#include "assets/ObjList.h"

Material* MakeMaterial(float r, float g, float b, float a)
{
    const float diffuse[4] = {r, g, b, a};
    const float specular[4] = {0.0f, 0.0f, 0.0f, a};
    return new Material(diffuse, specular);
}

ObjList* MakeRectangleModel(Material* material, double minX, double maxX, double minY, double maxY,
                            double z)
{
    // The corners run anticlockwise seen from +z, as long as each minimum is below its maximum.
    const double corners[12] = {minX, minY, z, maxX, minY, z, maxX, maxY, z, minX, maxY, z};
    ObjList* model = new ObjList(material);
    model->AddFace(corners);
    model->Build();
    return model;
}
