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
    SideFlags flags;
    bool result;
};

const Bounds bullet(-0.5, 0.5, -0.5, 0.5);
const Bounds robot(-5, 5, -5, 5);
const Bounds pod(-4, 4, -4, 4);
const Vector3 origin(0, 0, 0);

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
        flags.maxXInside = flags.minXInside = flags.maxZInside = flags.minZInside = true;
        EXPECT_EQ(c.result, TestOverlap(c.a, c.aPosition, c.b, c.bPosition, flags));
        EXPECT_EQ(c.flags, flags);
    }
}

TEST(Bounds, ScaleMultipliesEveryLimit)
{
    Bounds b = bullet;
    b.Scale(2.0);
    EXPECT_EQ(Bounds(-1, 1, -1, 1), b);
    EXPECT_EQ(Bounds(0, 0, 0, 0), Bounds());
}

} // namespace
