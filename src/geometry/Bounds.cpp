/*
 * Tests footprints against each other in the x-z plane, after shifting each by its owner's
 * position; y plays no part. Two tests look at fixed positions, and the third follows a straight
 * move by shrinking the span of time in which both axes overlap.
 */
#include "geometry/Bounds.h"

// Scales about the owner's position, not the footprint's centre. A negative factor would swap the
// minimums and maximums.
void Bounds::Scale(double factor)
{
    minX *= factor;
    maxX *= factor;
    minZ *= factor;
    maxZ *= factor;
}

static bool InRange(double value, double low, double high)
{
    return low <= value && value <= high;
}

bool TestOverlap(const Bounds& a, const Vector3& aPosition, const Bounds& b,
                 const Vector3& bPosition, SideFlags& flags)
{
    const double aMinX = a.minX + aPosition.x;
    const double aMaxX = a.maxX + aPosition.x;
    const double aMinZ = a.minZ + aPosition.z;
    const double aMaxZ = a.maxZ + aPosition.z;
    const double bMinX = b.minX + bPosition.x;
    const double bMaxX = b.maxX + bPosition.x;
    const double bMinZ = b.minZ + bPosition.z;
    const double bMaxZ = b.maxZ + bPosition.z;

    flags.minXInside = InRange(aMinX, bMinX, bMaxX);
    flags.maxXInside = InRange(aMaxX, bMinX, bMaxX);
    flags.minZInside = InRange(aMinZ, bMinZ, bMaxZ);
    flags.maxZInside = InRange(aMaxZ, bMinZ, bMaxZ);
    // One edge inside on each axis is enough. With A from -3 to 3 and B from -1 to 1 on x, neither
    // of A's edges is inside, so the result is false; with the roles swapped both are.
    return (flags.maxXInside || flags.minXInside) && (flags.maxZInside || flags.minZInside);
}

static bool RangesOverlap(double aMin, double aMax, double bMin, double bMax)
{
    return aMin <= bMax && bMin <= aMax;
}

AxisOverlap TestAxisOverlap(const Bounds& a, const Vector3& aPosition, const Bounds& b,
                            const Vector3& bPosition)
{
    AxisOverlap overlap;
    overlap.x = RangesOverlap(a.minX + aPosition.x, a.maxX + aPosition.x, b.minX + bPosition.x,
                              b.maxX + bPosition.x);
    overlap.z = RangesOverlap(a.minZ + aPosition.z, a.maxZ + aPosition.z, b.minZ + bPosition.z,
                              b.maxZ + bPosition.z);
    return overlap;
}

// Narrows [enter, leave], the part of the move during which A's position lies in the range
// [low, high] that makes A overlap B on this axis.
static void ClipToSlab(double from, double delta, double low, double high, double& enter,
                       double& leave)
{
    // Without movement on this axis the position is in range for the whole move or for none of it.
    // Since enter starts at 0 and never falls, a leave of -1 rules out an overlap whatever the
    // other axis gives.
    if (delta == 0.0)
    {
        if (from < low || from > high)
        {
            leave = -1.0;
        }
        return;
    }
    double t1 = (low - from) / delta;
    double t2 = (high - from) / delta;
    // A move towards smaller values meets the high end first, so the times are put in order.
    if (t1 > t2)
    {
        const double t = t1;
        t1 = t2;
        t2 = t;
    }
    enter = t1 > enter ? t1 : enter;
    leave = t2 < leave ? t2 : leave;
}

bool TestSweptOverlap(const Bounds& a, const Vector3& from, const Vector3& to, const Bounds& b,
                      const Vector3& bPosition)
{
    // Where A's position may stand and still overlap B: B grown by A's extent.
    double enter = 0.0;
    double leave = 1.0;
    // For A reaching 1 either way, moving from x = 0 to 10, and B spanning 4 to 6, the range is 3
    // to 7 and the overlap lasts from 0.3 to 0.7 of the move.
    ClipToSlab(from.x, to.x - from.x, b.minX + bPosition.x - a.maxX, b.maxX + bPosition.x - a.minX,
               enter, leave);
    ClipToSlab(from.z, to.z - from.z, b.minZ + bPosition.z - a.maxZ, b.maxZ + bPosition.z - a.minZ,
               enter, leave);
    // Both axes must overlap at the same moment; equality counts a mere touch.
    return enter <= leave;
}
