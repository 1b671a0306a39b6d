#pragma once

#include "assets/Material.h"
#include "assets/ObjList.h"

#include <memory>
#include <vector>

// The models the level is drawn with, by the index the match knows each thing by. The match
// itself never sees them: it is the same value whether or not anything is drawn.
struct LevelModels
{
    // Takes the model or material over for the program's life.
    ObjList* Keep(ObjList* model);
    Material* Keep(Material* material);

    const ObjList* Floor = nullptr;
    std::vector<const ObjList*> Walls;
    std::vector<const ObjList*> Pods;
    std::vector<const ObjList*> Robots;
    // Shared by both robots.
    const ObjList* RobotExplosion = nullptr;
    // By the index of the robot that fired them.
    std::vector<const ObjList*> Bullets;
    std::vector<const ObjList*> BulletExplosions;

    std::vector<std::unique_ptr<ObjList>> OwnedModels;
    std::vector<std::unique_ptr<Material>> OwnedMaterials;
};
