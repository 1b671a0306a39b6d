#pragma once

#include "geometry/Vector3.h"
#include "match/Level.h"

#include <memory>

class Bullet;
class Robot;

// Robots and bullets with the game's footprints, hit points and damage. A bullet's owner is a
// robot index; -1 is nobody's.
Robot MakeRobot(const Vector3& position, const Vector3& facing, const char* name = "Rover 1");
Bullet MakeBullet(const Vector3& position, const Vector3& velocity, int owner = -1, int id = 0);

// A level of the game's floor with the two rovers at their starts and their guns, and no walls or
// pods: each test adds what its scene needs.
std::unique_ptr<Level> MakeBareLevel();
