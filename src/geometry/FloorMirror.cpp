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

// The outline of the floor's face in x and z, without repeated corners, and which way it turns:
// 1 counter-clockwise seen from +y's side of x-z, -1 clockwise. Zero when it is not a flat convex
// polygon in the plane.
static double FloorOutline(const std::vector<Vector3>& corners, std::vector<Vector3>& outline)
{
    outline.clear();
    for (const Vector3& corner : corners)
    {
        if (!(std::fabs(corner.y) <= planeTolerance))
        {
            return 0.0;
        }
        if (outline.empty() || !(outline.back() == corner))
        {
            outline.push_back(corner);
        }
    }
    while (outline.size() > 1 && outline.front() == outline.back())
    {
        outline.pop_back();
    }
    if (outline.size() < 3)
    {
        return 0.0;
    }
    double turning = 0.0;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; i++)
    {
        const Vector3& a = outline[i];
        const Vector3& b = outline[(i + 1) % count];
        const Vector3& c = outline[(i + 2) % count];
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

static void InwardEdges(const std::vector<Vector3>& outline, double turn, std::vector<Edge>& edges)
{
    edges.clear();
    const size_t count = outline.size();
    for (size_t i = 0; i < count; i++)
    {
        const Vector3& a = outline[i];
        const Vector3& b = outline[(i + 1) % count];
        const double length = std::hypot(b.x - a.x, b.z - a.z);
        const double x = -turn * (b.z - a.z) / length;
        const double z = turn * (b.x - a.x) / length;
        edges.push_back({x, z, x * a.x + z * a.z});
    }
}

static bool InsideEdges(const Vector3& point, const std::vector<Edge>& edges)
{
    for (const Edge& edge : edges)
    {
        if (!(edge.x * point.x + edge.z * point.z - edge.offset >= floorMargin))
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

bool MirrorImageStaysOnFloor(const Matrix4& clipFromFloor, const std::vector<Vector3>& floorCorners,
                             const Box& drawn)
{
    if (drawn.empty || drawn.high.y < 0.0)
    {
        return true;
    }
    std::vector<Vector3> outline;
    const double turn = FloorOutline(floorCorners, outline);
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
    std::vector<Edge> edges;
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
        if (!InsideEdges(crossing, edges) || !BetweenNearAndFar(clipFromFloor, crossing))
        {
            return false;
        }
    }
    return true;
}
