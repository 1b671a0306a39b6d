#pragma once

#include "geometry/Vector3.h"

// An axis-aligned box, grown point by point from empty.
struct Box
{
    void Include(const Vector3& point);
    void Include(const Box& other);
    // The eight corners, into `corners`; of an empty box, none.
    int GetCorners(Vector3 corners[8]) const;

    bool empty = true;
    Vector3 low;
    Vector3 high;
};
