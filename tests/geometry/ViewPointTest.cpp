/*
 * Checks that ViewPoint turns a clip matrix into a homogeneous eye that tells which way round a
 * triangle appears, without projecting its corners. Placement makes random object transforms,
 * WindowWinding projects each triangle to get the reference answer, and the main test compares
 * that sign with the sign of a plane test against the eye. The last test looks at the point
 * itself: a real position for a perspective, a direction with w of 0 for a parallel view.
 */
#include "geometry/Matrix4.h"
#include "geometry/Vector3.h"
#include "support/ViewMatrices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace
{

// A rotation about an axis, a translation and a scale, with a mirror in y when asked.
Matrix4 Placement(std::mt19937& random, bool mirrored)
{
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Vector3 axis(unit(random), unit(random), unit(random));
    // The rotation formula below holds only for a unit axis; another length would add a stretch
    // and shear.
    axis.Normalize();
    const double angle = 3.0 * unit(random);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    // Between 0.5 and 2.5, so never zero or negative: the scale alone cannot collapse or mirror
    // the object.
    const double scale = 1.5 + unit(random);
    Matrix4 m = IdentityMatrix();
    m.m[0] = (t * axis.x * axis.x + c) * scale;
    m.m[1] = (t * axis.x * axis.y + s * axis.z) * scale;
    m.m[2] = (t * axis.x * axis.z - s * axis.y) * scale;
    m.m[4] = (t * axis.x * axis.y - s * axis.z) * scale;
    m.m[5] = (t * axis.y * axis.y + c) * scale;
    m.m[6] = (t * axis.y * axis.z + s * axis.x) * scale;
    m.m[8] = (t * axis.x * axis.z + s * axis.y) * scale;
    m.m[9] = (t * axis.y * axis.z - s * axis.x) * scale;
    m.m[10] = (t * axis.z * axis.z + c) * scale;
    m.m[12] = 10.0 * unit(random);
    m.m[13] = 10.0 * unit(random);
    // Test corners lie within 8 * sqrt(3), about 13.9, of the origin, or 34.7 after the largest
    // scale. With z between -70 and -50 they therefore stay below about -15.
    m.m[14] = -60.0 + 10.0 * unit(random);
    if (mirrored)
    {
        Matrix4 flip = IdentityMatrix();
        flip.m[5] = -1.0;
        // The flip stands on the right, so it acts first, in the object's own coordinates, and
        // makes the determinant of the 3x3 part negative.
        m = Multiply(m, flip);
    }
    return m;
}

// Twice the signed area of the triangle in normalised device x and y: positive counter-clockwise.
// False when a corner is not in front of the eye.
bool WindowWinding(const Matrix4& clipFrom, const Vector3 corners[3], double& winding)
{
    double x[3];
    double y[3];
    for (int i = 0; i < 3; i++)
    {
        const double* m = clipFrom.m;
        const Vector3& v = corners[i];
        const double w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        // Dividing by a negative w would turn x and y around and zero has no quotient, so the
        // function gives up and leaves winding as it was.
        if (w <= 0.0)
        {
            return false;
        }
        x[i] = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w;
        y[i] = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w;
    }
    // Corners (0, 0), (1, 0), (0, 1) give 1*1 - 0*0 = 1, counter-clockwise; swapping the last two
    // gives -1.
    winding = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    return true;
}

struct Projection
{
    const char* name;
    Matrix4 matrix;
};

TEST(ViewPoint, TellsEveryTrianglesWindingInTheWindow)
{
    const Projection projections[] = {
        {"perspective", Perspective(75.0, 640.0 / 480.0, 1.0, 200.0)},
        {"narrow perspective", Perspective(20.0, 2.0, 0.5, 500.0)},
        {"orthographic", Orthographic(40.0, 30.0, 1.0, 200.0)},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-8.0, 8.0);
    for (const Projection& projection : projections)
    {
        for (bool mirrored : {false, true})
        {
            int compared = 0;
            for (int placement = 0; placement < 20; placement++)
            {
                const Matrix4 clipFrom = Multiply(projection.matrix, Placement(random, mirrored));
                // The placement is part of the matrix, so the eye comes out in the object's
                // coordinates and one point serves all 100 triangles untransformed.
                const HomogeneousPoint eye = ViewPoint(clipFrom);
                for (int triangle = 0; triangle < 100; triangle++)
                {
                    const Vector3 c[3] = {{spread(random), spread(random), spread(random)},
                                          {spread(random), spread(random), spread(random)},
                                          {spread(random), spread(random), spread(random)}};
                    double winding = 0.0;
                    // Triangles seen almost edge-on are skipped, since rounding could decide their
                    // sign. The winding is read only after WindowWinding has returned true and set
                    // it.
                    if (!WindowWinding(clipFrom, c, winding) || std::fabs(winding) < 1e-9)
                    {
                        continue;
                    }
                    const Vector3 n = (c[1] - c[0]).Cross(c[2] - c[0]);
                    // For w = 1 this is the eye's offset from the triangle's plane, times the
                    // length of n; for w = 0 only the ray direction counts. Multiplying by w
                    // instead of dividing serves both cases but makes the point's overall sign
                    // matter: negating all four components reverses the answer, as a mirrored
                    // placement requires.
                    const double told =
                        n.x * eye.x + n.y * eye.y + n.z * eye.z - eye.w * n.Dot(c[0]);
                    EXPECT_EQ(winding > 0.0, told > 0.0)
                        << projection.name << (mirrored ? ", mirrored" : "") << ", placement "
                        << placement << ", triangle " << triangle;
                    compared++;
                }
            }
            // Of 20 * 100 = 2000 triangles more than half must have been compared, so the test
            // cannot pass by skipping them.
            EXPECT_GT(compared, 1000) << projection.name;
        }
    }
}

TEST(ViewPoint, IsTheEyeOfAPerspectiveAndTheRaysOfAParallelView)
{
    // Moving the world by (-3, -4, -5) brings the point (3, 4, 5) to the origin, where the
    // projection has its eye.
    Matrix4 eyeAt = IdentityMatrix();
    eyeAt.m[12] = -3.0;
    eyeAt.m[13] = -4.0;
    eyeAt.m[14] = -5.0;
    const HomogeneousPoint eye = ViewPoint(Multiply(Perspective(75.0, 1.5, 1.0, 200.0), eyeAt));
    // An assertion that stops the test, because the lines below divide by w.
    ASSERT_NE(0.0, eye.w);
    EXPECT_NEAR(3.0, eye.x / eye.w, 1e-9);
    EXPECT_NEAR(4.0, eye.y / eye.w, 1e-9);
    EXPECT_NEAR(5.0, eye.z / eye.w, 1e-9);

    const HomogeneousPoint rays = ViewPoint(Orthographic(40.0, 30.0, 1.0, 200.0));
    EXPECT_EQ(0.0, rays.w);
    EXPECT_EQ(0.0, rays.x);
    EXPECT_EQ(0.0, rays.y);
    // Only that the rays run along z is checked, not their sign or length.
    EXPECT_NE(0.0, rays.z);
}

} // namespace
