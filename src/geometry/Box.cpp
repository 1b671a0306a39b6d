/*
 * Grows a box to hold points or other boxes, and lists its corners.
 */
#include "geometry/Box.h"

#include <algorithm>

void Box::Include(const Vector3& point)
{
    if (empty)
    {
        low = point;
        high = point;
        empty = false;
        return;
    }
    low.Set(std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z));
    high.Set(std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z));
}

void Box::Include(const Box& other)
{
    // An empty box's low and high are not points it holds, so they must not be merged.
    if (!other.empty)
    {
        Include(other.low);
        Include(other.high);
    }
}

int Box::GetCorners(Vector3 corners[8]) const
{
    if (empty)
    {
        return 0;
    }
    for (int i = 0; i < 8; i++)
    {
        // Bits 0, 1 and 2 of i choose high x, y and z: corner 5 is high x, low y, high z.
        corners[i].Set((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                       (i & 4) ? high.z : low.z);
    }
    return 8;
}
