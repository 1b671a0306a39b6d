/*
 * Stores each model or material in an owning list and returns the same raw pointer.
 */
#include "display/LevelModels.h"

#include "assets/Material.h"
#include "assets/ObjList.h"

ObjList* LevelModels::Keep(ObjList* model)
{
    OwnedModels.emplace_back(model);
    return model;
}

Material* LevelModels::Keep(Material* material)
{
    OwnedMaterials.emplace_back(material);
    return material;
}
