#pragma once

#include "geometry/Vector3.h"

class Bullet;
class Material;
class ObjList;
class Robot;

// Robots and bullets with the game's footprints, hit points and damage. Without a model they serve
// every test that does not draw; pass one for the tests that do.
Robot* MakeRobot(const Vector3& position, const Vector3& facing, const char* name = "Rover 1",
                 ObjList* model = nullptr, ObjList* explosionModel = nullptr);
Bullet* MakeBullet(const Vector3& position, const Vector3& velocity, Robot* owner,
                   ObjList* model = nullptr, ObjList* explosionModel = nullptr);

// One diffuse colour and no highlight.
Material* MakeMaterial(float r, float g, float b, float a);

// A finished model of one rectangle in its local x-y plane at z, facing +z. Built without a GL
// context; drawing it needs one.
ObjList* MakeRectangleModel(Material* material, double minX, double maxX, double minY, double maxY,
                            double z = 0.0);
