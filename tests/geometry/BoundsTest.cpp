/*
 * Checks how footprints on the x-z plane are compared: at rest, axis by axis, and along a straight
 * path. The bounds are relative to an object's position, so a case places the same few footprints
 * at different points and works out the contact from the sums. Tables drive the three overlap
 * tests, and the trace or name of a row tells which one failed. Touching edges count as overlap
 * throughout.
 */
#include "geometry/Bounds.h"
#include "support/GeometryPrinting.h"

#include <gtest/gtest.h>

namespace
{

struct OverlapCase
{
    const char* name;
    Bounds a;
    Vector3 aPosition;
    Bounds b;
    Vector3 bPosition;
    // Which edges of A lie within B's range on the same axis, not the other way round.
    SideFlags flags;
    bool result;
};

const Bounds bullet(-0.5, 0.5, -0.5, 0.5);
const Bounds robot(-5, 5, -5, 5);
const Bounds pod(-4, 4, -4, 4);
const Vector3 origin(0, 0, 0);

// The result needs at least one x edge and one z edge of A inside B. A bullet at x 5.5 spans 5 to
// 6, so its lower edge just meets the robot's limit of 5; at 5.6 it starts at 5.1 and misses.
const OverlapCase overlapCases[] = {
    {"inside", bullet, Vector3(3, 0, 0), robot, origin, {true, true, true, true}, true},
    {"touching edge", bullet, Vector3(5.5, 0, 0), robot, origin, {false, true, true, true}, true},
    {"just apart", bullet, Vector3(5.6, 0, 0), robot, origin, {false, false, true, true}, false},
    {"wider A misses", robot, origin, pod, origin, {false, false, false, false}, false},
    {"wider B found", pod, origin, robot, origin, {true, true, true, true}, true},
    {"one x edge, no z", robot, Vector3(8, 0, 0), pod, origin, {false, true, false, false}, false},
    {"height ignored",
     bullet,
     Vector3(3, 100, 0),
     robot,
     Vector3(0, -7, 0),
     {true, true, true, true},
     true},
};

TEST(TestOverlap, WorkedCases)
{
    for (const OverlapCase& c : overlapCases)
    {
        SCOPED_TRACE(c.name);
        SideFlags flags;
        // Starting from true, an expected false can only come from the call itself.
        flags.maxXInside = flags.minXInside = flags.maxZInside = flags.minZInside = true;
        EXPECT_EQ(c.result, TestOverlap(c.a, c.aPosition, c.b, c.bPosition, flags));
        EXPECT_EQ(c.flags, flags);
    }
}

struct AxisCase
{
    const char* name;
    Bounds a;
    Vector3 aPosition;
    bool x;
    bool z;
};

// Against the divider's footprint, x -0.5 to 0.5 and z -30 to 30: a robot's z range lies wholly
// inside it, where the one-sided test finds no z edge.
TEST(TestAxisOverlap, EitherRangeMayBeTheWider)
{
    const Bounds divider(-0.5, 0.5, -30, 30);
    const AxisCase cases[] = {
        {"robot straddling it", robot, Vector3(0, 0, 0), true, true},
        {"robot touching it", robot, Vector3(-5.5, 0, 3), true, true},
        {"robot just clear", robot, Vector3(-5.51, 0, 3), false, true},
        {"robot beyond its end", robot, Vector3(-2, 0, 36), true, false},
        {"bullet inside it", bullet, Vector3(0.2, 0, 29.5), true, true},
    };
    for (const AxisCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AxisOverlap overlap = TestAxisOverlap(c.a, c.aPosition, divider, origin);
        EXPECT_EQ(c.x, overlap.x);
        EXPECT_EQ(c.z, overlap.z);
    }
}

struct SweepCase
{
    const char* name;
    Vector3 from;
    Vector3 to;
    bool touches;
};

TEST(TestSweptOverlap, FindsTheWallOnTheWay)
{
    const Bounds divider(-0.5, 0.5, -30, 30);
    // With both half widths 0.5, contact needs the bullet's centre within 1.0 in x and 30.5 in z
    // at the same moment. The diagonal from (-1.6, 30.0) reaches x -1.0 at z 30.6 and misses,
    // though a box round the whole path would overlap; from (-1.5, 30.0) it gets there at 30.5 and
    // touches.
    const SweepCase cases[] = {
        {"stepping clean over it", Vector3(-1.2, 0, 3), Vector3(1.3, 0, 3), true},
        {"stopping short", Vector3(-3.6, 0, 3), Vector3(-1.1, 0, 3), false},
        {"ending on its edge", Vector3(-3.5, 0, 3), Vector3(-1.0, 0, 3), true},
        {"passing its end", Vector3(-1.2, 0, 31), Vector3(1.3, 0, 31), false},
        {"over its end corner", Vector3(-1.2, 0, 29.6), Vector3(1.3, 0, 31.1), true},
        {"past its corner on a diagonal", Vector3(-1.6, 0, 30.0), Vector3(0.4, 0, 32.0), false},
        {"grazing its corner", Vector3(-1.5, 0, 30.0), Vector3(0.5, 0, 32.0), true},
        {"standing inside", Vector3(0, 0, 0), Vector3(0, 0, 0), true},
        {"standing clear", Vector3(2, 0, 0), Vector3(2, 0, 0), false},
        {"along it, inside", Vector3(0.9, 0, -10), Vector3(0.9, 0, -7.5), true},
    };
    for (const SweepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.touches, TestSweptOverlap(bullet, c.from, c.to, divider, origin));
    }
}

TEST(Bounds, ScaleMultipliesEveryLimit)
{
    // Scale changes the object in place, so it works on a copy of the shared constant.
    Bounds b = bullet;
    b.Scale(2.0);
    EXPECT_EQ(Bounds(-1, 1, -1, 1), b);
    EXPECT_EQ(Bounds(0, 0, 0, 0), Bounds());
}

} // namespace
