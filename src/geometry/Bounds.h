#pragma once

#include "geometry/Vector3.h"

// A footprint in the x-z plane, relative to its owner's position.
class Bounds
{
public:
    Bounds() : minX(0.0), maxX(0.0), minZ(0.0), maxZ(0.0) {}
    Bounds(double minX, double maxX, double minZ, double maxZ)
        : minX(minX), maxX(maxX), minZ(minZ), maxZ(maxZ)
    {
    }

    void Set(const Bounds& other) { *this = other; }
    void Scale(double factor);
    bool operator==(const Bounds& b) const
    {
        return minX == b.minX && maxX == b.maxX && minZ == b.minZ && maxZ == b.maxZ;
    }

    double minX;
    double maxX;
    double minZ;
    double maxZ;
};

// Which of A's edges lie within B's ranges; walls read them to pick the side a bullet struck.
struct SideFlags
{
    bool maxXInside = false;
    bool minXInside = false;
    bool maxZInside = false;
    bool minZInside = false;

    bool operator==(const SideFlags& b) const
    {
        return maxXInside == b.maxXInside && minXInside == b.minXInside &&
               maxZInside == b.maxZInside && minZInside == b.minZInside;
    }
};

// One-sided: asks only whether A's edges fall inside B's ranges (ends included). An A wider than B
// that reaches past both of B's sides on an axis is not reported.
bool TestOverlap(const Bounds& a, const Vector3& aPosition, const Bounds& b,
                 const Vector3& bPosition, SideFlags& flags);

// Per axis, whether the two rectangles' ranges overlap: either range has an end inside the other,
// ends included. Unlike TestOverlap it does not matter which one is the wider.
struct AxisOverlap
{
    bool x;
    bool z;
};
AxisOverlap TestAxisOverlap(const Bounds& a, const Vector3& aPosition, const Bounds& b,
                            const Vector3& bPosition);

// Whether A touches B anywhere on a straight move of A's position from `from` to `to`, ends
// included.
bool TestSweptOverlap(const Bounds& a, const Vector3& from, const Vector3& to, const Bounds& b,
                      const Vector3& bPosition);
