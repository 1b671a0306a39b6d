/*
 * Checks how ObjList turns four-cornered faces, passed as twelve doubles each, into vertex, normal
 * and index arrays. Each model is filled with AddFace, finished with Build and then read; the
 * solids also go through ShareCorners, which is expected to merge coinciding corners and list
 * triangles by index. The first table pins the normals of single faces, including those without
 * area or with enormous sides.
 */
#include "assets/ObjList.h"
#include "geometry/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

TEST(ObjList, EveryCornerCarriesItsFaceNormal)
{
    struct Case
    {
        const char* name;
        double corners[12];
        double normal[3];
    };
    // Squaring 1e150 gives 1e300, which a double still holds, while squaring 1e200 passes its
    // limit of about 1.8e308. So the smaller square must keep its true normal, and the larger is
    // expected to get (0, 1, 0), like the faces without area.
    const double big = 1e150;
    const double huge = 1e200;
    const Case cases[] = {
        {"square counter-clockwise", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 0, 1}},
        {"square clockwise", {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, {0, 0, -1}},
        {"triangle repeating its third corner", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 1}},
        {"corners on one line", {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, {0, 1, 0}},
        {"all corners alike", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 1, 0}},
        // The cross product is finite but the sum of its squares is not.
        {"square of side 1e150", {0, 0, 0, big, 0, 0, big, big, 0, 0, big, 0}, {0, 0, 1}},
        {"square of side 1e200", {0, 0, 0, huge, 0, 0, huge, huge, 0, 0, huge, 0}, {0, 1, 0}},
        {"opposite huge corners",
         {-huge, 0, 0, huge, 0, 0, huge, huge, 0, -huge, huge, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjList model(nullptr);
        model.AddFace(c.corners);
        // Adding the face twice shows that a second one lands behind the first: 2 faces of 4
        // corners give 8 vertices and 24 values.
        model.AddFace(c.corners);
        model.Build();
        ASSERT_EQ(24, model.GetValueCount());
        ASSERT_EQ(8, model.GetVertexCount());
        for (int i = 0; i < 24; i++)
        {
            // Value 17, for instance, is the z of the second face's corner 1, compared with
            // corners[5] and normal[2].
            EXPECT_EQ(c.corners[i % 12], model.GetVertexArray()[i]) << "value " << i;
            EXPECT_DOUBLE_EQ(c.normal[i % 3], model.GetNormalArray()[i]) << "value " << i;
        }
    }
}

TEST(ObjList, ModelWithoutFacesBuildsEmpty)
{
    ObjList model(nullptr);
    model.Build();
    EXPECT_EQ(0, model.GetValueCount());
    EXPECT_EQ(0, model.GetVertexCount());
}

// Two closed solids, wound outward: a cube of squares and an octahedron of triangles that repeat
// their third corner, not always the same one. Each corner keeps one vertex whose normal points
// straight out from the centre; a face counted twice at its repeated corner would tilt that normal.
TEST(ObjList, SharedCornersPointOutFromTheCentre)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<double, 12>> faces;
        // Counts after sharing: the cube's 24 face corners merge into 8 and its 6 squares give 12
        // triangles. The octahedron's 8 faces give one triangle each, since a repeated corner
        // leaves the other half without area.
        int vertices;
        int triangles;
    };
    const Case cases[] = {
        {"cube",
         {{-1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1},
          {1, -1, -1, -1, -1, -1, -1, 1, -1, 1, 1, -1},
          {1, -1, 1, 1, -1, -1, 1, 1, -1, 1, 1, 1},
          {-1, -1, -1, -1, -1, 1, -1, 1, 1, -1, 1, -1},
          {-1, 1, 1, 1, 1, 1, 1, 1, -1, -1, 1, -1},
          {-1, -1, -1, 1, -1, -1, 1, -1, 1, -1, -1, 1}},
         8,
         12},
        {"octahedron",
         {{0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0},
          {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1},
          {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 1},
          {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1},
          {0, 1, 0, 1, 0, 0, 0, 0, -1, 0, 0, -1},
          {0, 0, -1, -1, 0, 0, 0, 1, 0, 0, 1, 0},
          {0, -1, 0, -1, 0, 0, 0, 0, -1, 0, 0, -1},
          {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, -1}},
         6,
         8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjList model(nullptr);
        for (const std::array<double, 12>& face : c.faces)
        {
            model.AddFace(face.data());
        }
        model.Build();
        model.ShareCorners();
        ASSERT_EQ(c.vertices, model.GetVertexCount());
        ASSERT_EQ(3 * c.vertices, model.GetValueCount());
        ASSERT_EQ(3 * c.triangles, model.GetIndexCount());
        for (int vertex = 0; vertex < c.vertices; vertex++)
        {
            const double* v = model.GetVertexArray() + 3 * vertex;
            const double* n = model.GetNormalArray() + 3 * vertex;
            // No corner lies at the centre, the origin, so this is never zero. Cube corner (1, 1,
            // 1) expects about 0.577 on each axis.
            const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (int axis = 0; axis < 3; axis++)
            {
                EXPECT_NEAR(v[axis] / length, n[axis], 1e-12) << "vertex " << vertex;
            }
        }
        // Every triangle winds as its face did: outward, seen from outside counter-clockwise.
        for (int t = 0; t < c.triangles; t++)
        {
            const unsigned int* i = model.GetIndexArray() + 3 * t;
            // Must stop the test here, because the indices are used below to read the vertex
            // array.
            ASSERT_LT(std::max(i[0], std::max(i[1], i[2])), static_cast<unsigned int>(c.vertices));
            const Vector3 a(model.GetVertexArray()[3 * i[0]], model.GetVertexArray()[3 * i[0] + 1],
                            model.GetVertexArray()[3 * i[0] + 2]);
            const Vector3 b(model.GetVertexArray()[3 * i[1]], model.GetVertexArray()[3 * i[1] + 1],
                            model.GetVertexArray()[3 * i[1] + 2]);
            const Vector3 d(model.GetVertexArray()[3 * i[2]], model.GetVertexArray()[3 * i[2] + 1],
                            model.GetVertexArray()[3 * i[2] + 2]);
            // The cross product follows the winding, and a + b + d points from the centre towards
            // the triangle. For (0, 1, 0), (0, 0, 1), (1, 0, 0) both are (1, 1, 1), giving 3; a
            // triangle without area gives 0 and fails.
            EXPECT_GT((b - a).Cross(d - a).Dot(a + b + d), 0.0) << "triangle " << t;
        }
    }
}

} // namespace
