#include "geometry/FloorMirror.h"

#include <algorithm>
#include <cmath>

// How far inside the floor's edges, in the floor's units, every crossing must lie. The window's
// rasteriser rounds corners to a fraction of a pixel, and a pixel of this game's view spans well
// under a unit of the floor, so this keeps both the floor's draw and the mirror image's away from
// any rounding at the edge.
static const double floorMargin = 0.1;
// How far inside the near and far planes, as a share of w, every crossing must lie.
static const double depthMargin = 1e-4;
// How far off the plane the floor's corners may round.
static const double planeTolerance = 1e-9;

// The floor's face in x and z without repeated corners: at most four.
struct Outline
{
    Vector3 corners[4];
    int count = 0;
};

// Which way the outline turns: 1 counter-clockwise seen from +y's side of x-z, -1 clockwise.
// Zero when the face is not a flat convex polygon in the plane.
static double FloorOutline(const Vector3 face[4], Outline& outline)
{
    for (int i = 0; i < 4; i++)
    {
        if (!(std::fabs(face[i].y) <= planeTolerance))
        {
            return 0.0;
        }
        if (outline.count == 0 || !(outline.corners[outline.count - 1] == face[i]))
        {
            outline.corners[outline.count++] = face[i];
        }
    }
    while (outline.count > 1 && outline.corners[0] == outline.corners[outline.count - 1])
    {
        outline.count--;
    }
    if (outline.count < 3)
    {
        return 0.0;
    }
    double turning = 0.0;
    for (int i = 0; i < outline.count; i++)
    {
        const Vector3& a = outline.corners[i];
        const Vector3& b = outline.corners[(i + 1) % outline.count];
        const Vector3& c = outline.corners[(i + 2) % outline.count];
        const double turn = (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
        if (!(turn != 0.0) || (turning != 0.0 && (turn > 0.0) != (turning > 0.0)))
        {
            return 0.0;
        }
        turning = turn;
    }
    return turning > 0.0 ? 1.0 : -1.0;
}

// Each edge of the outline as the line its inside keeps to: a unit normal pointing in, in x and z,
// and the normal's dot product with the edge's start.
struct Edge
{
    double x;
    double z;
    double offset;
};

static void InwardEdges(const Outline& outline, double turn, Edge edges[4])
{
    for (int i = 0; i < outline.count; i++)
    {
        const Vector3& a = outline.corners[i];
        const Vector3& b = outline.corners[(i + 1) % outline.count];
        const double length = std::hypot(b.x - a.x, b.z - a.z);
        const double x = -turn * (b.z - a.z) / length;
        const double z = turn * (b.x - a.x) / length;
        edges[i] = {x, z, x * a.x + z * a.z};
    }
}

static bool InsideEdges(const Vector3& point, const Edge edges[4], int count)
{
    for (int i = 0; i < count; i++)
    {
        if (!(edges[i].x * point.x + edges[i].z * point.z - edges[i].offset >= floorMargin))
        {
            return false;
        }
    }
    return true;
}

static bool BetweenNearAndFar(const Matrix4& clipFrom, const Vector3& point)
{
    const double* m = clipFrom.m;
    const double z = m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14];
    const double w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    return w > 0.0 && z + w >= depthMargin * w && w - z >= depthMargin * w;
}

bool MirrorImageStaysOnFloor(const Matrix4& clipFromFloor, const Vector3 floorFace[4],
                             const Box& drawn)
{
    if (drawn.empty || drawn.high.y < 0.0)
    {
        return true;
    }
    Outline outline;
    const double turn = FloorOutline(floorFace, outline);
    const HomogeneousPoint viewPoint = ViewPoint(clipFromFloor);
    if (turn == 0.0 || !(viewPoint.w != 0.0))
    {
        return false;
    }
    const Vector3 eye(viewPoint.x / viewPoint.w, viewPoint.y / viewPoint.w,
                      viewPoint.z / viewPoint.w);
    if (!(eye.y > 0.0) || !std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z))
    {
        return false;
    }
    Edge edges[4];
    InwardEdges(outline, turn, edges);
    Box above = drawn;
    above.low.y = std::max(above.low.y, 0.0);
    Vector3 corners[8];
    const int cornerCount = above.GetCorners(corners);
    for (int i = 0; i < cornerCount; i++)
    {
        // The corner's mirror image, and where the ray from the eye to it crosses the plane. The
        // crossings of the whole box lie within those of its corners.
        const Vector3 image(corners[i].x, -corners[i].y, corners[i].z);
        const double t = eye.y / (eye.y - image.y);
        Vector3 crossing = eye + (image - eye) * t;
        crossing.y = 0.0;
        if (!InsideEdges(crossing, edges, outline.count) ||
            !BetweenNearAndFar(clipFromFloor, crossing))
        {
            return false;
        }
    }
    return true;
}
