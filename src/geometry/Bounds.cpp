#include "geometry/Bounds.h"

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
    return (flags.maxXInside || flags.minXInside) && (flags.maxZInside || flags.minZInside);
}
