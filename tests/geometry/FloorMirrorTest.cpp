#include "geometry/FloorMirror.h"
#include "support/ViewMatrices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

// The game's floor, 140 by 80, and a box round its walled field.
const std::vector<Vector3> floorCorners = {{-70, 0, -40}, {70, 0, -40}, {70, 0, 40}, {-70, 0, 40}};

Box MakeBox(const Vector3& low, const Vector3& high)
{
    Box box;
    box.Include(low);
    box.Include(high);
    return box;
}

const Box field = MakeBox({-61, 0, -31}, {61, 6, 31});

struct Case
{
    const char* name;
    Matrix4 view;
    std::vector<Vector3> floor; // four corners
    Box drawn;
    bool staysOnFloor;
};

TEST(FloorMirror, TellsWhenTheMirrorImageCanLeaveTheFloor)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Matrix4 opening = GameView(75.0, 0.0, -70.0);
    const Case cases[] = {
        {"the field from the opening camera", opening, floorCorners, field, true},
        {"the field from straight above", GameView(90.0, 0.0, -70.0), floorCorners, field, true},
        {"the field seen round from the side", GameView(60.0, 90.0, -70.0), floorCorners, field,
         true},
        {"a tall explosion over the field", opening, floorCorners,
         MakeBox({-40, 0, -20}, {40, 30, 20}), true},
        {"nothing drawn", opening, floorCorners, Box(), true},
        {"all of it below the floor, clipped away", opening, floorCorners,
         MakeBox({-200, -9, -200}, {200, -1, 200}), true},
        {"a box buried to below the floor, its top over the field", opening, floorCorners,
         MakeBox({-61, -50, -31}, {61, 6, 31}), true},
        // A mirror image behind a wall standing past the floor's edge shows beside the floor.
        {"a box past the floor's edge", opening, floorCorners, MakeBox({-61, 0, -31}, {75, 6, 31}),
         false},
        {"a box reaching into the floor's edge margin", opening, floorCorners,
         MakeBox({-61, 0, -31}, {69.95, 6, 31}), false},
        // Low over the near edge, the eye is off the floor: the image of the far side of a tall
        // box falls past the near edge.
        {"a tall box from low outside the floor", GameView(10.0, 0.0, -70.0), floorCorners,
         MakeBox({-61, 0, -31}, {61, 30, 38}), false},
        {"from under the floor", GameView(-30.0, 0.0, -70.0), floorCorners, field, false},
        // Close to the floor the crossings under the eye lie nearer than the near plane.
        {"from just over the floor", Multiply(GameView(0.0, 0.0, 0.0), Translation(0, 9.5, 0)),
         floorCorners, field, false},
        {"a parallel view", Multiply(Orthographic(80, 60, 1, 300), RotationAboutX(60)),
         floorCorners, field, false},
        {"a floor off the plane",
         opening,
         {{-70, 0, -40}, {70, 0, -40}, {70, 1, 40}, {-70, 0, 40}},
         field,
         false},
        {"a floor folded over itself",
         opening,
         {{-70, 0, -40}, {70, 0, 40}, {70, 0, -40}, {-70, 0, 40}},
         field,
         false},
        {"a floor of one line",
         opening,
         {{-70, 0, 0}, {70, 0, 0}, {70, 0, 0}, {-70, 0, 0}},
         field,
         false},
        {"a triangle floor, its fourth corner repeated",
         opening,
         {{-150, 0, -60}, {150, 0, -60}, {0, 0, 150}, {0, 0, 150}},
         field,
         true},
        {"a box with no place", opening, floorCorners, MakeBox({nan, nan, nan}, {nan, nan, nan}),
         false},
        {"a box to infinity", opening, floorCorners,
         MakeBox({-infinity, 0, -infinity}, {infinity, infinity, infinity}), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.staysOnFloor, MirrorImageStaysOnFloor(c.view, c.floor.data(), c.drawn))
            << c.name;
    }
}

} // namespace
