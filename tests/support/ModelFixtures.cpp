#include "support/ModelFixtures.h"

#include "assets/Material.h"
#include "assets/ObjList.h"
#include "objects/SceneObject.h"

#include <GL/gl.h>

Material* MakeMaterial(float r, float g, float b, float a)
{
    const float diffuse[4] = {r, g, b, a};
    const float specular[4] = {0.0f, 0.0f, 0.0f, a};
    return new Material(diffuse, specular);
}

ObjList* MakeRectangleModel(Material* material, double minX, double maxX, double minY, double maxY,
                            double z)
{
    const double corners[12] = {minX, minY, z, maxX, minY, z, maxX, maxY, z, minX, maxY, z};
    ObjList* model = new ObjList(material);
    model->AddFace(corners);
    model->Build();
    return model;
}

void DrawPlacedAlone(const SceneObject& object, const ObjList& model)
{
    const Vector3 position = object.GetPosition();
    glPushMatrix();
    glTranslatef(static_cast<float>(position.x), static_cast<float>(position.y),
                 static_cast<float>(position.z));
    glMultMatrixd(object.GetRotation().m);
    glRotatef(static_cast<float>(object.GetTilt()), 1.0f, 0.0f, 0.0f);
    model.Draw();
    glPopMatrix();
}
