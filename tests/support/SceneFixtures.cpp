#include "support/SceneFixtures.h"

#include "assets/Material.h"
#include "assets/ObjList.h"
#include "geometry/Bounds.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"

Robot* MakeRobot(const Vector3& position, const Vector3& facing, const char* name, ObjList* model,
                 ObjList* explosionModel)
{
    return new Robot(position, facing, 0.0, Bounds(-5.0, 5.0, -5.0, 5.0), model, explosionModel,
                     1.0, Vector3(0.0, 0.0, 0.0), 200, name);
}

Bullet* MakeBullet(const Vector3& position, const Vector3& velocity, Robot* owner, ObjList* model,
                   ObjList* explosionModel)
{
    return new Bullet(position, Vector3(0.0, 1.0, 0.0), 0.0, Bounds(-0.5, 0.5, -0.5, 0.5), model,
                      explosionModel, 1.0, velocity, owner);
}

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
