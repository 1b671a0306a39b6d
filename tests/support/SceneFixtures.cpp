/*
 * Builds robots, bullets and a small level from fixed values, so that a test gives only what it
 * varies. MakeBareLevel gets both its rovers from MakeRobot.
 */
#include "support/SceneFixtures.h"

#include "geometry/Bounds.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"

Robot MakeRobot(const Vector3& position, const Vector3& facing, const char* name)
{
    return Robot(position, facing, 0.0, Bounds(-5.0, 5.0, -5.0, 5.0), 1.0, Vector3(0.0, 0.0, 0.0),
                 200, name);
}

Bullet MakeBullet(const Vector3& position, const Vector3& velocity, int owner, int id)
{
    return Bullet(position, Vector3(0.0, 1.0, 0.0), 0.0, Bounds(-0.5, 0.5, -0.5, 0.5), 1.0,
                  velocity, owner, id);
}

std::unique_ptr<Level> MakeBareLevel()
{
    std::unique_ptr<Level> level(
        new Level(Vector3(0, -5, 0), Vector3(0, 1, 0), 0.0, Bounds(-50, 50, -25, 25), 1.0));
    // The order sets the robot indices, 0 for Rover 1 and 1 for Rover 2. They start 50 apart along
    // x, facing each other.
    level->Start.Robots.Add(MakeRobot(Vector3(-25, 5, 0), Vector3(1, 0, 0), "Rover 1"));
    level->Start.Robots.Add(MakeRobot(Vector3(25, 5, 0), Vector3(-1, 0, 0), "Rover 2"));
    for (int owner = 0; owner < 2; owner++)
    {
        // Pushed in owner order, so a gun's place in the list matches its robot's index.
        level->Guns.push_back(VulcanBullet(Vector3(0, 1, 0), Bounds(-0.5, 0.5, -0.5, 0.5), owner));
    }
    return level;
}
