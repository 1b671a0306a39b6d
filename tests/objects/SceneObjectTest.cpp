/*
 * Checks what scene objects do with their facing, footprint and position, using a wall for the
 * parts that stand still and a bare MovingObject for movement. A facing becomes a rotation that
 * carries the model's z axis onto it, and the tests read that matrix back column by column. The
 * movement test is one running sequence in which each step relies on the position and previous
 * position left by the step before.
 */
#include "geometry/AxisAngle.h"
#include "objects/MovingObject.h"
#include "objects/Wall.h"
#include "support/GeometryPrinting.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The image of a local axis under a column-major rotation is that column.
Vector3 Column(const Matrix4& rotation, int column)
{
    // Column 2, for example, is elements 8, 9 and 10. The fourth element of the column is left
    // out.
    return Vector3(rotation.m[4 * column], rotation.m[4 * column + 1], rotation.m[4 * column + 2]);
}

// Only the facing varies between the rotation tests. The position is not zero, so it would show up
// if it leaked into the matrix.
Wall MakeWall(const Vector3& facing)
{
    return Wall(Vector3(1.0, 2.0, 3.0), facing, 0.0, Bounds(-1.0, 1.0, -2.0, 2.0), 1.0);
}

struct FacingCase
{
    const char* name;
    Vector3 facing;
    Vector3 localX; // where the model's x axis ends up
    Vector3 localY;
    Vector3 localZ;
};

// For +x the model makes a quarter turn about y: z goes to +x, x goes to -z and y stays. The half
// turn is a case of its own because opposite vectors have a zero cross product, which gives no
// axis. The last case shows that a facing of length 4 turns the model as a unit one does.
TEST(SceneObject, FacingTurnsLocalZOntoIt)
{
    const FacingCase cases[] = {
        {"identity", Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {"half turn", Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)},
        {"+x", Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0)},
        {"-x", Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(-1, 0, 0)},
        // The arena: a model drawn with z up stands upright.
        {"up", Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {"long -z", Vector3(0, 0, -4), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)},
    };
    for (const FacingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Wall wall = MakeWall(c.facing);
        const Matrix4 rotation = wall.GetRotation();
        ExpectNear(c.localX, Column(rotation, 0));
        ExpectNear(c.localY, Column(rotation, 1));
        ExpectNear(c.localZ, Column(rotation, 2));
        EXPECT_EQ(0.0, rotation.m[3]);
        // Element 12 is where a translation along x would sit. It is 0 although the wall stands at
        // x = 1.
        EXPECT_EQ(0.0, rotation.m[12]);
        EXPECT_EQ(1.0, rotation.m[15]);
    }
}

TEST(SceneObject, ExactHalfTurnMatrix)
{
    const Matrix4 rotation = MakeWall(Vector3(0, 0, -1)).GetRotation();
    for (int i = 0; i < 16; i++)
    {
        // The diagonal is -1, 1, -1, 1. The exact comparison also catches the tiny remainder that
        // a computed sine of pi leaves, which a tolerance would let through.
        const double expected = (i == 0 || i == 10) ? -1.0 : (i == 5 || i == 15) ? 1.0 : 0.0;
        EXPECT_EQ(expected, rotation.m[i]) << "element " << i;
    }
}

// The facing (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). Each bound is doubled by the scale
// of 2.
TEST(SceneObject, ConstructorNormalisesFacingAndScalesFootprintOnce)
{
    Wall wall(Vector3(1, 2, 3), Vector3(0, 3, 4), 0.0, Bounds(-1, 2, -3, 4), 2.0);
    ExpectNear(Vector3(0, 0.6, 0.8), wall.GetFacing());
    const Bounds footprint = wall.GetFootprint();
    EXPECT_EQ(-2.0, footprint.minX);
    EXPECT_EQ(4.0, footprint.maxX);
    EXPECT_EQ(-6.0, footprint.minZ);
    EXPECT_EQ(8.0, footprint.maxZ);
    EXPECT_EQ(Vector3(1, 2, 3), wall.GetPosition());

    // A later change of model scale leaves the footprint alone: maxX is still 4, not 10 or 20.
    wall.SetModelScale(5.0);
    EXPECT_EQ(5.0, wall.GetModelScale());
    EXPECT_EQ(4.0, wall.GetFootprint().maxX);
}

TEST(SceneObject, SetFacingWithoutNormalisingKeepsTheVector)
{
    Wall wall = MakeWall(Vector3(0, 0, 1));
    // Already of unit length, so the exact comparison below shows that the vector was stored
    // untouched, without even a rounding change.
    const Vector3 facing(std::cos(0.3), 0.0, std::sin(0.3));
    wall.SetFacing(facing, false);
    EXPECT_EQ(facing, wall.GetFacing());
    ExpectNear(facing, Column(wall.GetRotation(), 2));
}

TEST(MovingObject, MoveRestoreAndSetPosition)
{
    MovingObject object;
    object.SetPosition(Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(), object.GetPreviousPosition());

    // A move with no velocity still records the previous position, which was the default vector
    // until now.
    object.SetVelocity(Vector3(0, 0, 0));
    object.Move();
    EXPECT_EQ(Vector3(1, 2, 3), object.GetPosition());
    EXPECT_EQ(Vector3(1, 2, 3), object.GetPreviousPosition());

    object.SetVelocity(Vector3(0.5, 0, -1));
    object.Move();
    EXPECT_EQ(Vector3(1.5, 2, 2), object.GetPosition());
    object.RestorePosition();
    EXPECT_EQ(Vector3(1, 2, 3), object.GetPosition());
    // Restoring copies the previous position back and does not subtract the velocity, so a second
    // call changes nothing.
    object.RestorePosition();
    EXPECT_EQ(Vector3(1, 2, 3), object.GetPosition());

    // Placing the object does not touch the previous position, so restoring goes back to (1, 2, 3)
    // from the last move.
    object.SetPosition(Vector3(9, 9, 9));
    object.RestorePosition();
    EXPECT_EQ(Vector3(1, 2, 3), object.GetPosition());

    object.Stop();
    EXPECT_EQ(Vector3(0, 0, 0), object.GetVelocity());
}

} // namespace
