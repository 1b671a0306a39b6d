/*
 * Checks the path from two directions to an axis and half angle, on to a quaternion and on to a
 * 4x4 matrix, then the quaternion arithmetic and Slerp. The matrices are column-major, so element
 * (row, col) sits at m[4 * col + row]. Apply uses only matrix elements and Rotate only quaternion
 * products, so each serves as an independent check on the other. Angles are half angles
 * throughout: a quaternion made from sin(h) and cos(h) turns a vector by 2h.
 */
#include "geometry/AxisAngle.h"
#include "geometry/Matrix4.h"
#include "geometry/Quaternion.h"
#include "geometry/Vector3.h"
#include "support/GeometryPrinting.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

const double tolerance = 1e-12;
const double pi = 3.14159265358979323846;

// Applies the matrix to a column vector, as glMultMatrixd would.
Vector3 Apply(const Matrix4& r, const Vector3& v)
{
    return Vector3(r.m[0] * v.x + r.m[4] * v.y + r.m[8] * v.z,
                   r.m[1] * v.x + r.m[5] * v.y + r.m[9] * v.z,
                   r.m[2] * v.x + r.m[6] * v.y + r.m[10] * v.z);
}

// The sandwich r * (v, 0) * conj(r), the way the robots turn their facing.
Vector3 Rotate(const Quaternion& r, const Vector3& v)
{
    const Quaternion p(v.x, v.y, v.z, 0.0);
    // The conjugate equals the inverse only for a unit r. With length L the result would come out
    // L * L times too long, so callers pass unit quaternions.
    const Quaternion result = r.Multiply(p.Multiply(r.Conjugate()));
    return Vector3(result.x, result.y, result.z);
}

// Elements 3, 7 and 11 are the bottom row and 12 to 14 the translation column. The comparison is
// exact, so a matrix that picks up even a rounding error in these places fails.
void ExpectRotationOnly(const Matrix4& r)
{
    const int zeroes[] = {3, 7, 11, 12, 13, 14};
    for (int index : zeroes)
    {
        EXPECT_EQ(0.0, r.m[index]) << "element " << index;
    }
    EXPECT_EQ(1.0, r.m[15]);
}

struct Mapping
{
    Vector3 from;
    Vector3 to;
};

struct RotationBetweenCase
{
    const char* name;
    Vector3 from;
    Vector3 to;
    // Compared component by component, so its sign counts: the same turn written as the opposite
    // axis and a negative angle would fail. It is the zero vector when from and to lie on one
    // line.
    Vector3 axis;
    // In radians, half the turn from one direction to the other: a quarter turn is stored as pi /
    // 4.
    double halfAngle;
    // One pair alone leaves the rotation open, since many rotations carry +z onto +x. The second
    // pair settles it: a turn about +y must also carry +x onto -z.
    Mapping mappings[2];
};

// The axis follows from x to cross product. In the oblique case (0, 0, 1) x (0.6, 0, 0.8) is (0,
// 0.6, 0), which normalises to (0, 1, 0), and the dot product 0.8 gives a turn of acos(0.8),
// stored halved.
const RotationBetweenCase rotationBetweenCases[] = {
    {"same direction",
     Vector3(0, 0, 1),
     Vector3(0, 0, 1),
     Vector3(0, 0, 0),
     0.0,
     {{Vector3(0, 0, 1), Vector3(0, 0, 1)}, {Vector3(1, 0, 0), Vector3(1, 0, 0)}}},
    {"+z onto +x",
     Vector3(0, 0, 1),
     Vector3(1, 0, 0),
     Vector3(0, 1, 0),
     pi / 4,
     {{Vector3(0, 0, 1), Vector3(1, 0, 0)}, {Vector3(1, 0, 0), Vector3(0, 0, -1)}}},
    {"+z onto -x",
     Vector3(0, 0, 1),
     Vector3(-1, 0, 0),
     Vector3(0, -1, 0),
     pi / 4,
     {{Vector3(0, 0, 1), Vector3(-1, 0, 0)}, {Vector3(0, 1, 0), Vector3(0, 1, 0)}}},
    {"+z onto +y",
     Vector3(0, 0, 1),
     Vector3(0, 1, 0),
     Vector3(-1, 0, 0),
     pi / 4,
     {{Vector3(0, 0, 1), Vector3(0, 1, 0)}, {Vector3(0, 1, 0), Vector3(0, 0, -1)}}},
    {"opposite gives identity, not a half turn",
     Vector3(0, 0, 1),
     Vector3(0, 0, -1),
     Vector3(0, 0, 0),
     0.0,
     {{Vector3(0, 0, 1), Vector3(0, 0, 1)}, {Vector3(1, 0, 0), Vector3(1, 0, 0)}}},
    {"oblique, shortest arc",
     Vector3(0, 0, 1),
     Vector3(0.6, 0, 0.8),
     Vector3(0, 1, 0),
     std::acos(0.8) / 2,
     {{Vector3(0, 0, 1), Vector3(0.6, 0, 0.8)}, {Vector3(0, 1, 0), Vector3(0, 1, 0)}}},
};

TEST(RotationBetween, WorkedCasesAndTheirMatrices)
{
    for (const RotationBetweenCase& c : rotationBetweenCases)
    {
        SCOPED_TRACE(c.name);
        const AxisAngle rotation = RotationBetween(c.from, c.to);
        EXPECT_NEAR(c.axis.x, rotation.x, tolerance);
        EXPECT_NEAR(c.axis.y, rotation.y, tolerance);
        EXPECT_NEAR(c.axis.z, rotation.z, tolerance);
        EXPECT_NEAR(c.halfAngle, rotation.halfAngle, tolerance);

        // Carrying the result through to a matrix checks that the half angle is read as one:
        // taking it for the full turn would send +z only half way to +x.
        const Matrix4 matrix = rotation.ToQuaternion().ToMatrix();
        ExpectRotationOnly(matrix);
        for (const Mapping& mapping : c.mappings)
        {
            ExpectNear(mapping.to, Apply(matrix, mapping.from));
        }
    }
}

TEST(RotationBetween, ParallelVectorsGiveTheExactIdentity)
{
    const AxisAngle same = RotationBetween(Vector3(0, 0, 1), Vector3(0, 0, 1));
    const Quaternion q = same.ToQuaternion();
    // These comparisons have no tolerance because cos(0) is exactly 1 and a zero axis contributes
    // exact zeroes, so no rounding should creep in.
    EXPECT_EQ(0.0, q.x);
    EXPECT_EQ(0.0, q.y);
    EXPECT_EQ(0.0, q.z);
    EXPECT_EQ(1.0, q.w);
    const Matrix4 identity = IdentityMatrix();
    const Matrix4 matrix = q.ToMatrix();
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(identity.m[i], matrix.m[i]) << "element " << i;
    }
}

TEST(AxisAngle, NormalizesTheAxisOnlyWhenAsked)
{
    // An axis of length 2 becomes (0, 1, 0), while the angle stays 0.5 and is not scaled along
    // with it.
    const AxisAngle normalized(0, 2, 0, 0.5, true);
    EXPECT_DOUBLE_EQ(1.0, normalized.y);
    EXPECT_DOUBLE_EQ(0.5, normalized.halfAngle);
    const AxisAngle kept(0, 2, 0, 0.5, false);
    EXPECT_DOUBLE_EQ(2.0, kept.y);
    // ToQuaternion takes the sine and cosine of the stored angle directly; halving 0.5 once more
    // would fail here.
    ExpectNear(Quaternion(0, std::sin(0.5), 0, std::cos(0.5)), normalized.ToQuaternion());
}

TEST(Quaternion, MultiplyIsTheHamiltonProductInOrder)
{
    struct ProductCase
    {
        const char* name;
        Quaternion p;
        Quaternion q;
        Quaternion product;
    };
    // The pairs i j and j i differ only in sign, which catches swapped operands. In the general
    // case x is 4*5 + 1*8 + 2*7 - 3*6 = 24 and w is 4*8 - 1*5 - 2*6 - 3*7 = -6.
    const ProductCase cases[] = {
        {"i j = k", Quaternion(1, 0, 0, 0), Quaternion(0, 1, 0, 0), Quaternion(0, 0, 1, 0)},
        {"j i = -k", Quaternion(0, 1, 0, 0), Quaternion(1, 0, 0, 0), Quaternion(0, 0, -1, 0)},
        {"j k = i", Quaternion(0, 1, 0, 0), Quaternion(0, 0, 1, 0), Quaternion(1, 0, 0, 0)},
        {"i i = -1", Quaternion(1, 0, 0, 0), Quaternion(1, 0, 0, 0), Quaternion(0, 0, 0, -1)},
        {"general", Quaternion(1, 2, 3, 4), Quaternion(5, 6, 7, 8), Quaternion(24, 48, 48, -6)},
    };
    for (const ProductCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectNear(c.product, c.p.Multiply(c.q));
    }
}

TEST(Quaternion, TurnAngleIsTwiceTheStoredAngle)
{
    // The robots put the turn angle where the half angle belongs, so a facing turns by twice it.
    const double degrees[] = {10.0, 7.0, -7.0, 45.0};
    for (double angle : degrees)
    {
        SCOPED_TRACE(angle);
        const double theta = angle * DEG_TO_RAD;
        const Quaternion r(0, std::sin(theta), 0, std::cos(theta));
        // With 10 degrees stored, +z must end up 20 degrees round towards +x, and with -7 it goes
        // 14 degrees towards -x.
        ExpectNear(Vector3(std::sin(2 * theta), 0, std::cos(2 * theta)),
                   Rotate(r, Vector3(0, 0, 1)));
    }
}

TEST(Quaternion, ToMatrixRemovesTheLength)
{
    const Matrix4 identity = IdentityMatrix();
    // A length of 2 must drop out completely, leaving the exact identity rather than one scaled by
    // 4.
    const Matrix4 fromTwo = Quaternion(0, 0, 0, 2).ToMatrix();
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(identity.m[i], fromTwo.m[i]) << "element " << i;
    }

    const double h = 0.3;
    const Matrix4 unit = Quaternion(0, std::sin(h), 0, std::cos(h)).ToMatrix();
    // Three times the unit quaternion must give the same matrix. The factor brings rounding with
    // it, hence the tolerance here.
    const Matrix4 long3 = Quaternion(0, 3 * std::sin(h), 0, 3 * std::cos(h)).ToMatrix();
    for (int i = 0; i < 16; i++)
    {
        EXPECT_NEAR(unit.m[i], long3.m[i], tolerance) << "element " << i;
    }
}

// Every element of the matrix takes part when several axes are mixed, so a sign slip anywhere
// shows up as a disagreement with the quaternion rotation.
const Quaternion mixedRotations[] = {
    AxisAngle(1, 2, 3, 0.4, true).ToQuaternion(),
    AxisAngle(-2, 0.5, 1, 1.1, true).ToQuaternion(),
    Quaternion(0.2, -0.7, 0.4, 1.5),
};
// The three unit vectors each read out one matrix column; the last probe mixes all columns with
// different weights and signs.
const Vector3 probes[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(2, -3, 5)};

TEST(Quaternion, ToMatrixRotatesAsTheQuaternionDoes)
{
    for (const Quaternion& q : mixedRotations)
    {
        const Matrix4 matrix = q.ToMatrix();
        ExpectRotationOnly(matrix);
        // ToMatrix takes out the length itself but Rotate does not. The third rotation has a
        // squared norm of 0.04 + 0.49 + 0.16 + 2.25 = 2.94, so without this scaling the two sides
        // would differ by that factor.
        const Quaternion unit = q.Scaled(1.0 / std::sqrt(q.NormSquared()));
        for (const Vector3& v : probes)
        {
            ExpectNear(Rotate(unit, v), Apply(matrix, v));
        }
    }
}

TEST(Quaternion, TransposedMatrixIsTheInverseRotation)
{
    for (const Quaternion& q : mixedRotations)
    {
        const Matrix4 forward = q.ToMatrix();
        const Matrix4 back = q.ToTransposedMatrix();
        ExpectRotationOnly(back);
        for (const Vector3& v : probes)
        {
            // Both orders are tried, so each matrix has to undo the other.
            ExpectNear(v, Apply(back, Apply(forward, v)));
            ExpectNear(v, Apply(forward, Apply(back, v)));
        }
        for (int row = 0; row < 4; row++)
        {
            for (int col = 0; col < 4; col++)
            {
                // Exact equality holds the two methods to the same element values, merely swapped
                // across the diagonal: forward.m[4] must be back.m[1].
                EXPECT_EQ(forward.m[4 * col + row], back.m[4 * row + col]);
            }
        }
    }
}

TEST(Quaternion, InverseUndoesAndConjugateNegatesTheVector)
{
    const Quaternion q(1, -2, 3, 4);
    const Quaternion c = q.Conjugate();
    ExpectNear(Quaternion(-1, 2, -3, 4), c);
    EXPECT_DOUBLE_EQ(30.0, q.NormSquared());
    // The squared norm is 1 + 4 + 9 + 16 = 30, so the conjugate alone would give (0, 0, 0, 30)
    // here. The inverse has to divide by 30 as well.
    ExpectNear(Quaternion(0, 0, 0, 1), q.Multiply(q.Inverse()));
    ExpectNear(Quaternion(0, 0, 0, 1), q.Inverse().Multiply(q));
    ExpectNear(Quaternion(3, -6, 9, 12), q.Scaled(3));
    ExpectNear(Quaternion(2, -4, 6, 8), q.Add(q));
}

TEST(Slerp, EndsAndMiddle)
{
    const double h = pi / 4; // a quarter turn about y
    const Quaternion p(0, 0, 0, 1);
    const Quaternion q(0, std::sin(h), 0, std::cos(h));
    ExpectNear(p, Slerp(p, q, 0.0));
    ExpectNear(q, Slerp(p, q, 1.0));
    // The halfway point holds half of q's angle at unit length. A plain average of p and q would
    // point the same way but be too short.
    ExpectNear(Quaternion(0, std::sin(h / 2), 0, std::cos(h / 2)), Slerp(p, q, 0.5));
}

TEST(Slerp, TakesNoShorterArcDetour)
{
    // A negative dot product does not flip q: halfway still holds half of q's own angle.
    const Quaternion p(0, 0, 0, 1);
    // The dot product is cos(162 degrees), about -0.95. Flipping q would put the middle at -9
    // degrees, with y about -0.16, instead of the 81 degrees and y of about 0.99 expected below.
    const double h = 0.9 * pi;
    const Quaternion q(0, std::sin(h), 0, std::cos(h));
    const Quaternion middle = Slerp(p, q, 0.5);
    ExpectNear(Quaternion(0, std::sin(h / 2), 0, std::cos(h / 2)), middle);
}

} // namespace
