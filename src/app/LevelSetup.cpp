#include "app/LevelSetup.h"

#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "display/LevelModels.h"
#include "match/Level.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"

#include <cstdio>
#include <cstdlib>

// The whole level: every object the game starts with, its place, colours, footprint and model
// file, built in the order BuildLevel calls the setup functions below, which is the order the
// model files are read and a missing one is reported.

// The reader has already said which file it could not read; the failure line, where there is
// one, says who needed it. Its %s, if any, is the file. Nothing can be drawn without the model.
static ObjList* LoadModelOrExit(LevelModels& models, const char* modelFile, Material* material,
                                const char* failureLine)
{
    ObjList* model = LoadDxfModel(modelFile, models.Keep(material));
    if (model == nullptr)
    {
        if (failureLine != nullptr)
        {
            std::fprintf(stderr, failureLine, modelFile);
        }
        std::exit(-1);
    }
    return models.Keep(model);
}

static std::unique_ptr<Level> InitArena(LevelModels& models)
{
    static const char* const modelFile = "data\\arena.dxf";
    static const char* const failureLine = "InitArena could not find or open : %s\n";
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const Vector3 position(0.0, -5.0, 0.0);
    // Turns the model's +z up, so the arena model is drawn with z as its vertical axis.
    static const Vector3 facing(0.0, 1.0, 0.0);
    static const double tilt = 0.0;
    static const Bounds footprint(-50.0, 50.0, -25.0, 25.0);
    static const double modelScale = 1.0;

    models.Floor = LoadModelOrExit(models, modelFile, new Material(diffuse, specular), failureLine);
    return std::unique_ptr<Level>(new Level(position, facing, tilt, footprint, modelScale));
}

static void InitRobot(Level& level, LevelModels& models)
{
    static const char* const modelFile = "data\\rover.dxf";
    static const char* const failureLine = "InitRobot could not find or load file : %s\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const float explosionDiffuse[4] = {0.75f, 1.0f, 1.0f, 0.5f};
    static const float explosionSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    static const double tilt = 0.0;
    static const Bounds footprint(-5.0, 5.0, -5.0, 5.0);
    static const double modelScale = 1.0;
    static const Vector3 velocity(0.0, 0.0, 0.0);
    static const int hitPoints = 200;

    static const float rover1Diffuse[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    static const float rover1Specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const Vector3 rover1Position(-25.0, 5.0, 0.0);
    static const Vector3 rover1Facing(1.0, 0.0, 0.0);
    static const char* const rover1Name = "Rover 1";

    static const float rover2Diffuse[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    static const float rover2Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const Vector3 rover2Position(25.0, 5.0, 0.0);
    static const Vector3 rover2Facing(-1.0, 0.0, 0.0);
    static const char* const rover2Name = "Rover 2";

    // Not tested here: the guns read the same file next and stop the program if it is missing.
    ObjList* explosionModel =
        LoadDxfModel(explosionFile, models.Keep(new Material(explosionDiffuse, explosionSpecular)));
    models.RobotExplosion = explosionModel == nullptr ? nullptr : models.Keep(explosionModel);

    // Each robot has a model of its own, read from the same file, so each keeps its colours.
    models.Robots.push_back(LoadModelOrExit(
        models, modelFile, new Material(rover1Diffuse, rover1Specular), failureLine));
    models.Robots.push_back(LoadModelOrExit(
        models, modelFile, new Material(rover2Diffuse, rover2Specular), failureLine));
    level.Start.Robots.Add(Robot(rover1Position, rover1Facing, tilt, footprint, modelScale,
                                 velocity, hitPoints, rover1Name));
    level.Start.Robots.Add(Robot(rover2Position, rover2Facing, tilt, footprint, modelScale,
                                 velocity, hitPoints, rover2Name));
}

// Both models of one gun, bullet first, in that gun's colours.
static void MakeGun(Level& level, LevelModels& models, const float bulletDiffuse[4],
                    const float bulletSpecular[4], const float explosionDiffuse[4],
                    const float explosionSpecular[4], int owner)
{
    static const Vector3 bulletFacing(0.0, 1.0, 0.0);
    static const Bounds bulletBounds(-0.5, 0.5, -0.5, 0.5);
    static const char* const bulletFile = "data\\vulcanbullet.dxf";
    static const char* const bulletFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletObjList\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const char* const explosionFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList\n";

    ObjList* bulletModel = LoadModelOrExit(
        models, bulletFile, new Material(bulletDiffuse, bulletSpecular), bulletFailureLine);
    // Up to hundreds fly at once, each drawn twice a frame.
    bulletModel->ShareCorners();
    models.Bullets.push_back(bulletModel);
    models.BulletExplosions.push_back(
        LoadModelOrExit(models, explosionFile, new Material(explosionDiffuse, explosionSpecular),
                        explosionFailureLine));
    level.Guns.push_back(VulcanBullet(bulletFacing, bulletBounds, owner));
}

static void InitGuns(Level& level, LevelModels& models)
{
    static const float gun1BulletDiffuse[4] = {1.0f, 1.0f, 0.2f, 0.5f};
    static const float gun1BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun1ExplosionDiffuse[4] = {1.0f, 0.75f, 0.5f, 0.85f};
    static const float gun1ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    static const float gun2BulletDiffuse[4] = {0.25f, 1.0f, 1.0f, 0.5f};
    static const float gun2BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun2ExplosionDiffuse[4] = {0.5f, 0.75f, 1.0f, 0.75f};
    static const float gun2ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    MakeGun(level, models, gun1BulletDiffuse, gun1BulletSpecular, gun1ExplosionDiffuse,
            gun1ExplosionSpecular, 0);
    MakeGun(level, models, gun2BulletDiffuse, gun2BulletSpecular, gun2ExplosionDiffuse,
            gun2ExplosionSpecular, 1);
}

struct PodPlace
{
    Vector3 position;
    Vector3 exit;
};

static void InitPods(Level& level, LevelModels& models)
{
    static const char* const modelFile = "data\\podtransport.dxf";
    static const Vector3 facing(1.0, 0.0, 0.0);
    static const Bounds footprint(-4.0, 4.0, -4.0, 4.0);
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // Straight pods sit in the corners and send bullets to the opposite corner.
    static const float straightDiffuse[4] = {0.5f, 0.5f, 1.0f, 0.75f};
    static const float straightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const Vector3 pod1Position(-55.0, 5.0, 25.0);
    static const Vector3 pod1Exit(5.0, 0.0, -5.0);
    static const Vector3 pod2Position(55.0, 5.0, -25.0);
    static const Vector3 pod2Exit(-5.0, 0.0, 5.0);
    static const Vector3 pod3Position(-55.0, 5.0, -25.0);
    static const Vector3 pod3Exit(5.0, 0.0, 5.0);
    static const Vector3 pod4Position(55.0, 5.0, 25.0);
    static const Vector3 pod4Exit(-5.0, 0.0, -5.0);

    // Z-flip pods sit at both ends of the divider and send bullets across it to their twin.
    static const float flipDiffuse[4] = {0.75f, 1.0f, 0.25f, 0.75f};
    static const float flipSpecular[4] = {1.0f, 1.0f, 1.0f, 0.1f};
    static const Vector3 pod5Position(-5.5, 5.0, -25.0);
    static const Vector3 pod5Exit(-5.0, 0.0, 5.0);
    static const Vector3 pod6Position(5.5, 5.0, -25.0);
    static const Vector3 pod6Exit(5.0, 0.0, 5.0);
    static const Vector3 pod7Position(-5.5, 5.0, 25.0);
    static const Vector3 pod7Exit(-5.0, 0.0, -5.0);
    static const Vector3 pod8Position(5.5, 5.0, 25.0);
    static const Vector3 pod8Exit(5.0, 0.0, -5.0);

    const ObjList* straightModel = LoadModelOrExit(
        models, modelFile, new Material(straightDiffuse, straightSpecular), nullptr);
    // A second model of the same file, so the two kinds keep their own colours.
    const ObjList* flipModel =
        LoadModelOrExit(models, modelFile, new Material(flipDiffuse, flipSpecular), nullptr);

    const PodPlace places[] = {
        {pod1Position, pod1Exit}, {pod2Position, pod2Exit}, {pod3Position, pod3Exit},
        {pod4Position, pod4Exit}, {pod5Position, pod5Exit}, {pod6Position, pod6Exit},
        {pod7Position, pod7Exit}, {pod8Position, pod8Exit},
    };
    // Pods are linked in pairs, each the other's partner: the first four keep a bullet's
    // flight, the last four turn its z direction round.
    for (int first = 0; first < 8; first += 2)
    {
        const bool flip = first >= 4;
        std::unique_ptr<TransportPod> pods[2];
        for (int i = 0; i < 2; i++)
        {
            const PodPlace& place = places[first + i];
            if (flip)
            {
                pods[i].reset(new ZFlipPod(place.position, facing, tilt, footprint, modelScale,
                                           place.exit, nullptr));
            }
            else
            {
                pods[i].reset(new StraightPod(place.position, facing, tilt, footprint, modelScale,
                                              place.exit, nullptr));
            }
            models.Pods.push_back(flip ? flipModel : straightModel);
        }
        pods[0]->SetPartner(pods[1].get());
        pods[1]->SetPartner(pods[0].get());
        level.Field.AddPod(std::move(pods[0]));
        level.Field.AddPod(std::move(pods[1]));
    }
}

static void AddWall(Level& level, LevelModels& models, const Wall& wall, const ObjList* model)
{
    level.Field.AddWall(wall);
    models.Walls.push_back(model);
}

static void InitWalls(Level& level, LevelModels& models)
{
    static const char* const sideModelFile = "data\\lrwall.dxf";
    static const char* const endModelFile = "data\\tbwall.dxf";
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

    // One material for both models: it is kept once, by the first.
    Material* material = new Material(diffuse, specular);
    const ObjList* sideModel = LoadModelOrExit(models, sideModelFile, material, nullptr);
    ObjList* end = LoadDxfModel(endModelFile, material);
    if (end == nullptr)
    {
        std::exit(-1);
    }
    const ObjList* endModel = models.Keep(end);

    AddWall(level, models, Wall(farPosition, farFacing, tilt, farFootprint, modelScale), endModel);
    AddWall(level, models, Wall(nearPosition, nearFacing, tilt, nearFootprint, modelScale),
            endModel);
    AddWall(level, models, Wall(leftPosition, leftFacing, tilt, leftFootprint, modelScale),
            sideModel);
    AddWall(level, models, Wall(rightPosition, rightFacing, tilt, rightFootprint, modelScale),
            sideModel);
    AddWall(level, models,
            Wall(dividerLeftPosition, dividerLeftFacing, tilt, dividerLeftFootprint, modelScale),
            sideModel);
    AddWall(level, models,
            Wall(dividerRightPosition, dividerRightFacing, tilt, dividerRightFootprint, modelScale),
            sideModel);
}

std::unique_ptr<Level> BuildLevel(LevelModels& models)
{
    std::unique_ptr<Level> level = InitArena(models);
    InitRobot(*level, models);
    InitGuns(*level, models);
    InitPods(*level, models);
    InitWalls(*level, models);
    return level;
}
