#include "objects/Wall.h"

#include "app/Scene.h"
#include "arena/Arena.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"

#include <cstdlib>

Wall::Wall(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
           ObjList* model, double modelScale)
{
    Position = position;
    Place(facing, true, tilt, footprint, model, modelScale);
}

Wall::~Wall() {}

void Wall::CollideWithBullet(Projectile* bullet, const SideFlags& flags)
{
    if (!bullet->IsLive())
    {
        return;
    }
    bullet->AddBounce();
    if (bullet->GetBounces() > bullet->GetMaxBounces())
    {
        bullet->RestorePosition();
        bullet->SetExploding(true);
        return;
    }
    // The bounce leaves the bullet overlapping; its next move carries it out.
    Vector3 velocity = bullet->GetVelocity();
    const bool anyXInside = flags.maxXInside || flags.minXInside;
    const bool anyZInside = flags.maxZInside || flags.minZInside;
    const bool allXInside = flags.maxXInside && flags.minXInside;
    const bool allZInside = flags.maxZInside && flags.minZInside;
    if (anyXInside && allZInside)
    {
        // Its whole z extent lies within ours: it met a side facing along x.
        velocity.x = -velocity.x;
        bullet->SetVelocity(velocity);
    }
    else if (anyZInside && allXInside)
    {
        velocity.z = -velocity.z;
        bullet->SetVelocity(velocity);
    }
    else
    {
        // A corner: one edge inside on each axis.
        bullet->SetVelocity(velocity * -1.0);
    }
}

void Wall::CollideWithRobot(Robot* robot, const SideFlags&)
{
    robot->RestorePosition();
    robot->SetSpeed(0.0);
}

static ObjList* LoadWallModel(const char* modelFile, Material* material)
{
    // The reader has said what is missing; a wall without a model cannot be drawn.
    ObjList* model = LoadDxfModel(modelFile, material);
    if (model == nullptr)
    {
        std::exit(-1);
    }
    return model;
}

void InitWalls()
{
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // The field is x from -60 to 60 and z from -30 to 30. Every facing points into the field and
    // every footprint reaches away from it; the divider's two walls share one footprint at x = 0.
    static const Vector3 farPosition(0.0, 5.0, -30.0);
    static const Vector3 farFacing(0.0, 0.0, 1.0);
    static const Bounds farFootprint(-60.0, 60.0, -10.0, 0.0);
    static const Vector3 nearPosition(0.0, 5.0, 30.0);
    static const Vector3 nearFacing(0.0, 0.0, -1.0);
    static const Bounds nearFootprint(-60.0, 60.0, 0.0, 10.0);
    static const Vector3 leftPosition(-60.0, 5.0, 0.0);
    static const Vector3 leftFacing(1.0, 0.0, 0.0);
    static const Bounds leftFootprint(-10.0, 0.0, -30.0, 30.0);
    static const Vector3 rightPosition(60.0, 5.0, 0.0);
    static const Vector3 rightFacing(-1.0, 0.0, 0.0);
    static const Bounds rightFootprint(0.0, 10.0, -30.0, 30.0);
    static const Vector3 dividerLeftPosition(-0.5, 5.0, 0.0);
    static const Vector3 dividerLeftFacing(-1.0, 0.0, 0.0);
    static const Bounds dividerLeftFootprint(0.0, 1.0, -30.0, 30.0);
    static const Vector3 dividerRightPosition(0.5, 5.0, 0.0);
    static const Vector3 dividerRightFacing(1.0, 0.0, 0.0);
    static const Bounds dividerRightFootprint(-1.0, 0.0, -30.0, 30.0);

    Material* material = new Material(diffuse, specular);
    ObjList* sideModel = LoadWallModel("data\\lrwall.dxf", material);
    ObjList* endModel = LoadWallModel("data\\tbwall.dxf", material);

    arena->AddWall(new Wall(farPosition, farFacing, tilt, farFootprint, endModel, modelScale));
    arena->AddWall(new Wall(nearPosition, nearFacing, tilt, nearFootprint, endModel, modelScale));
    arena->AddWall(new Wall(leftPosition, leftFacing, tilt, leftFootprint, sideModel, modelScale));
    arena->AddWall(
        new Wall(rightPosition, rightFacing, tilt, rightFootprint, sideModel, modelScale));
    arena->AddWall(new Wall(dividerLeftPosition, dividerLeftFacing, tilt, dividerLeftFootprint,
                            sideModel, modelScale));
    arena->AddWall(new Wall(dividerRightPosition, dividerRightFacing, tilt, dividerRightFootprint,
                            sideModel, modelScale));
}
