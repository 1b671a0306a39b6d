/*
 * Builds the complete starting level from fixed tables of positions, facings and footprints. The
 * arena comes first because it takes the walls and pods, and the robots come before the guns
 * because one gun is made per robot. Robots, guns, pods and walls are known elsewhere by their
 * index, so the order in which they are added here is part of the level's meaning.
 */
#include "match/LevelLayout.h"

#include "match/Level.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"

static std::unique_ptr<Level> PlaceArena()
{
    static const Vector3 position(0.0, -5.0, 0.0);
    // Turns the model's +z up, so the arena model is drawn with z as its vertical axis.
    static const Vector3 facing(0.0, 1.0, 0.0);
    static const double tilt = 0.0;
    // Bounds takes the low and high x, then the low and high z.
    static const Bounds footprint(-50.0, 50.0, -25.0, 25.0);
    static const double modelScale = 1.0;

    return std::unique_ptr<Level>(new Level(position, facing, tilt, footprint, modelScale));
}

// The order of adding gives the robot index used by commands, guns and events: Rover 1 is 0 and
// Rover 2 is 1. They start as mirror images, 25 units either side of the divider and facing each
// other, with equal hit points. Footprints are relative to the position, so Rover 1 covers x from
// -30 to -20.
static void PlaceRobots(Level& level)
{
    static const double tilt = 0.0;
    static const Bounds footprint(-5.0, 5.0, -5.0, 5.0);
    static const double modelScale = 1.0;
    static const Vector3 velocity(0.0, 0.0, 0.0);
    static const int hitPoints = 200;

    static const Vector3 rover1Position(-25.0, 5.0, 0.0);
    static const Vector3 rover1Facing(1.0, 0.0, 0.0);
    static const char* const rover1Name = "Rover 1";

    static const Vector3 rover2Position(25.0, 5.0, 0.0);
    static const Vector3 rover2Facing(-1.0, 0.0, 0.0);
    static const char* const rover2Name = "Rover 2";

    level.Start.Robots.Add(Robot(rover1Position, rover1Facing, tilt, footprint, modelScale,
                                 velocity, hitPoints, rover1Name));
    level.Start.Robots.Add(Robot(rover2Position, rover2Facing, tilt, footprint, modelScale,
                                 velocity, hitPoints, rover2Name));
}

static void PlaceGuns(Level& level)
{
    static const Vector3 bulletFacing(0.0, 1.0, 0.0);
    static const Bounds bulletBounds(-0.5, 0.5, -0.5, 0.5);

    // Keeps gun i owned by robot i, which firing relies on when it looks up a gun by robot index.
    // With no robots placed yet, this loop would add no guns.
    for (int owner = 0; owner < level.Start.Robots.Count(); owner++)
    {
        level.Guns.push_back(VulcanBullet(bulletFacing, bulletBounds, owner));
    }
}

// The signs of each exit lead from the pod into the field: the pod at x = -55, z = 25 has exit (5,
// 0, -5), towards larger x and smaller z. Pods beside the divider also point away from it.
struct PodPlace
{
    Vector3 position;
    Vector3 exit;
};

static void PlacePods(Level& level)
{
    static const Vector3 facing(1.0, 0.0, 0.0);
    static const Bounds footprint(-4.0, 4.0, -4.0, 4.0);
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // Straight pods sit in the corners and send bullets to the opposite corner; z-flip pods sit
    // at both ends of the divider and send bullets across it to their twin.
    static const PodPlace places[] = {
        {Vector3(-55.0, 5.0, 25.0), Vector3(5.0, 0.0, -5.0)},
        {Vector3(55.0, 5.0, -25.0), Vector3(-5.0, 0.0, 5.0)},
        {Vector3(-55.0, 5.0, -25.0), Vector3(5.0, 0.0, 5.0)},
        {Vector3(55.0, 5.0, 25.0), Vector3(-5.0, 0.0, -5.0)},
        {Vector3(-5.5, 5.0, -25.0), Vector3(-5.0, 0.0, 5.0)},
        {Vector3(5.5, 5.0, -25.0), Vector3(5.0, 0.0, 5.0)},
        {Vector3(-5.5, 5.0, 25.0), Vector3(-5.0, 0.0, -5.0)},
        {Vector3(5.5, 5.0, 25.0), Vector3(5.0, 0.0, -5.0)},
    };
    const int count = static_cast<int>(sizeof(places) / sizeof(places[0]));
    // Takes the table two rows at a time, so partners must be neighbours and the number of rows
    // even. A row's place in the table is also its pod's index.
    for (int first = 0; first < count; first += 2)
    {
        std::unique_ptr<TransportPod> pods[2];
        for (int i = 0; i < 2; i++)
        {
            const PodPlace& place = places[first + i];
            // Tests the first index of the pair, so both partners are of the same kind: pairs
            // starting at 0 and 2 are straight, those at 4 and 6 flip.
            if (first >= firstFlipPodIndex)
            {
                pods[i].reset(new ZFlipPod(place.position, facing, tilt, footprint, modelScale,
                                           place.exit, nullptr));
            }
            else
            {
                pods[i].reset(new StraightPod(place.position, facing, tilt, footprint, modelScale,
                                              place.exit, nullptr));
            }
        }
        // Partners point at each other, so neither can be given its partner when constructed; both
        // start with null and are linked once they exist. This has to come before the moves below,
        // which leave the local pointers empty. Moving a unique_ptr does not move the pod itself,
        // so the raw partner pointers still hold the right addresses.
        pods[0]->SetPartner(pods[1].get());
        pods[1]->SetPartner(pods[0].get());
        level.Field.AddPod(std::move(pods[0]));
        level.Field.AddPod(std::move(pods[1]));
    }
}

// A footprint is added to its wall's position: the first wall, at z = -30 with -10 to 0, fills z
// from -40 to -30. The divider's walls, at x = -0.5 with 0 to 1 and at x = 0.5 with -1 to 0, both
// fill -0.5 to 0.5, one facing each half.
static void PlaceWalls(Level& level)
{
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // The field is x from -60 to 60 and z from -30 to 30. Every facing points into the field and
    // every footprint reaches away from it; the divider's two walls share one footprint at x = 0.
    // In the order of the wall indices.
    static const Wall walls[] = {
        Wall(Vector3(0.0, 5.0, -30.0), Vector3(0.0, 0.0, 1.0), tilt,
             Bounds(-60.0, 60.0, -10.0, 0.0), modelScale),
        Wall(Vector3(0.0, 5.0, 30.0), Vector3(0.0, 0.0, -1.0), tilt, Bounds(-60.0, 60.0, 0.0, 10.0),
             modelScale),
        Wall(Vector3(-60.0, 5.0, 0.0), Vector3(1.0, 0.0, 0.0), tilt,
             Bounds(-10.0, 0.0, -30.0, 30.0), modelScale),
        Wall(Vector3(60.0, 5.0, 0.0), Vector3(-1.0, 0.0, 0.0), tilt, Bounds(0.0, 10.0, -30.0, 30.0),
             modelScale),
        Wall(Vector3(-0.5, 5.0, 0.0), Vector3(-1.0, 0.0, 0.0), tilt, Bounds(0.0, 1.0, -30.0, 30.0),
             modelScale),
        Wall(Vector3(0.5, 5.0, 0.0), Vector3(1.0, 0.0, 0.0), tilt, Bounds(-1.0, 0.0, -30.0, 30.0),
             modelScale),
    };
    // Adding in table order is what makes the wall index constants true, so a new wall belongs at
    // the end.
    for (const Wall& wall : walls)
    {
        level.Field.AddWall(wall);
    }
}

std::unique_ptr<Level> BuildLevel()
{
    std::unique_ptr<Level> level = PlaceArena();
    PlaceRobots(*level);
    // Reads the robot count, so it must follow PlaceRobots.
    PlaceGuns(*level);
    PlacePods(*level);
    PlaceWalls(*level);
    return level;
}
