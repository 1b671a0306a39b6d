#include "app/LevelSetup.h"

#include "assets/DxfReader.h"
#include "display/LevelModels.h"
#include "match/LevelLayout.h"

#include <cstdio>
#include <cstdlib>

// The files are read in this order, so the first one missing is the one reported.

// The reader has already said which file it could not read; the failure line, where there is
// one, says who needed it. Its %s, if any, is the file. Nothing can be drawn without the model.
static ObjList* LoadModelOrExit(LevelModels& models, const char* modelFile, Material* material,
                                const char* failureLine)
{
    ObjList* model = LoadDxfModel(modelFile, material);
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

static void LoadArena(LevelModels& models)
{
    static const char* const modelFile = "data\\arena.dxf";
    static const char* const failureLine = "InitArena could not find or open : %s\n";
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    models.Floor = LoadModelOrExit(models, modelFile, models.Keep(new Material(diffuse, specular)),
                                   failureLine);
}

static void LoadRobots(LevelModels& models)
{
    static const char* const modelFile = "data\\rover.dxf";
    static const char* const failureLine = "InitRobot could not find or load file : %s\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const float explosionDiffuse[4] = {0.75f, 1.0f, 1.0f, 0.5f};
    static const float explosionSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float rover1Diffuse[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    static const float rover1Specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float rover2Diffuse[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    static const float rover2Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    // Not tested here: the guns read the same file next and stop the program if it is missing.
    ObjList* explosionModel =
        LoadDxfModel(explosionFile, models.Keep(new Material(explosionDiffuse, explosionSpecular)));
    models.RobotExplosion = explosionModel == nullptr ? nullptr : models.Keep(explosionModel);

    // Each robot has a model of its own, read from the same file, so each keeps its colours.
    models.Robots.push_back(LoadModelOrExit(
        models, modelFile, models.Keep(new Material(rover1Diffuse, rover1Specular)), failureLine));
    models.Robots.push_back(LoadModelOrExit(
        models, modelFile, models.Keep(new Material(rover2Diffuse, rover2Specular)), failureLine));
}

// Both models of one gun, bullet first, in that gun's colours.
static void LoadGun(LevelModels& models, const float bulletDiffuse[4],
                    const float bulletSpecular[4], const float explosionDiffuse[4],
                    const float explosionSpecular[4])
{
    static const char* const bulletFile = "data\\vulcanbullet.dxf";
    static const char* const bulletFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletObjList\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const char* const explosionFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList\n";

    ObjList* bulletModel = LoadModelOrExit(models, bulletFile,
                                           models.Keep(new Material(bulletDiffuse, bulletSpecular)),
                                           bulletFailureLine);
    // Up to hundreds fly at once, each drawn twice a frame.
    bulletModel->ShareCorners();
    models.Bullets.push_back(bulletModel);
    models.BulletExplosions.push_back(LoadModelOrExit(
        models, explosionFile, models.Keep(new Material(explosionDiffuse, explosionSpecular)),
        explosionFailureLine));
}

static void LoadGuns(LevelModels& models)
{
    static const float gun1BulletDiffuse[4] = {1.0f, 1.0f, 0.2f, 0.5f};
    static const float gun1BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun1ExplosionDiffuse[4] = {1.0f, 0.75f, 0.5f, 0.85f};
    static const float gun1ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    static const float gun2BulletDiffuse[4] = {0.25f, 1.0f, 1.0f, 0.5f};
    static const float gun2BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun2ExplosionDiffuse[4] = {0.5f, 0.75f, 1.0f, 0.75f};
    static const float gun2ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    LoadGun(models, gun1BulletDiffuse, gun1BulletSpecular, gun1ExplosionDiffuse,
            gun1ExplosionSpecular);
    LoadGun(models, gun2BulletDiffuse, gun2BulletSpecular, gun2ExplosionDiffuse,
            gun2ExplosionSpecular);
}

static void LoadPods(LevelModels& models)
{
    static const char* const modelFile = "data\\podtransport.dxf";
    static const float straightDiffuse[4] = {0.5f, 0.5f, 1.0f, 0.75f};
    static const float straightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float flipDiffuse[4] = {0.75f, 1.0f, 0.25f, 0.75f};
    static const float flipSpecular[4] = {1.0f, 1.0f, 1.0f, 0.1f};
    static const int podCount = 8;

    const ObjList* straightModel = LoadModelOrExit(
        models, modelFile, models.Keep(new Material(straightDiffuse, straightSpecular)), nullptr);
    // A second model of the same file, so the two kinds keep their own colours.
    const ObjList* flipModel = LoadModelOrExit(
        models, modelFile, models.Keep(new Material(flipDiffuse, flipSpecular)), nullptr);
    for (int pod = 0; pod < podCount; pod++)
    {
        models.Pods.push_back(pod >= firstFlipPodIndex ? flipModel : straightModel);
    }
}

static void LoadWalls(LevelModels& models)
{
    static const char* const sideModelFile = "data\\lrwall.dxf";
    static const char* const endModelFile = "data\\tbwall.dxf";
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    Material* material = models.Keep(new Material(diffuse, specular));
    const ObjList* sideModel = LoadModelOrExit(models, sideModelFile, material, nullptr);
    const ObjList* endModel = LoadModelOrExit(models, endModelFile, material, nullptr);
    // The far and near walls are the field's ends, the rest its sides and the divider.
    const ObjList* const byIndex[] = {endModel,  endModel,  sideModel,
                                      sideModel, sideModel, sideModel};
    for (const ObjList* model : byIndex)
    {
        models.Walls.push_back(model);
    }
}

void LoadLevelModels(LevelModels& models)
{
    LoadArena(models);
    LoadRobots(models);
    LoadGuns(models);
    LoadPods(models);
    LoadWalls(models);
}
