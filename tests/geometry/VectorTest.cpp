/*
 * Pins down the vector type's arithmetic, its products and its comparison with small numbers
 * worked by hand. Results go through ExpectVector, which allows a few units in the last place,
 * while the equality and marker tests demand exact values. The in-place forms are run in sequence
 * on one vector, so each step there starts from the result of the one before.
 */
#include "geometry/Vector3.h"

#include <gtest/gtest.h>

namespace
{

void ExpectVector(const Vector3& expected, const Vector3& actual)
{
    EXPECT_DOUBLE_EQ(expected.x, actual.x);
    EXPECT_DOUBLE_EQ(expected.y, actual.y);
    EXPECT_DOUBLE_EQ(expected.z, actual.z);
}

TEST(Vector3, UnsetVectorHoldsTheMarkerValue)
{
    // A default vector is not zero, so code that sums into one has to set it first.
    const Vector3 v;
    EXPECT_EQ(0.12345, v.x);
    EXPECT_EQ(0.12345, v.y);
    EXPECT_EQ(0.12345, v.z);
}

TEST(Vector3, CrossKeepsThisVectorOnTheLeft)
{
    struct CrossCase
    {
        Vector3 a;
        Vector3 b;
        Vector3 product;
    };
    // For (2, 3, 4) x (5, 6, 7) the x component is 3*7 - 4*6 = -3. Swapped operands would negate
    // every nonzero product, and parallel vectors give zero.
    const CrossCase cases[] = {
        {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
        {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(2, 3, 4), Vector3(5, 6, 7), Vector3(-3, 6, -3)},
        {Vector3(2, 3, 4), Vector3(4, 6, 8), Vector3(0, 0, 0)},
    };
    for (const CrossCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") x ("
                                        << c.b.x << "," << c.b.y << "," << c.b.z << ")");
        ExpectVector(c.product, c.a.Cross(c.b));
    }
}

TEST(Vector3, NormalizeInPlaceAndAsCopy)
{
    Vector3 v(0, 3, 4);
    const Vector3 copy = v.Normalized();
    // Normalized must leave its own vector alone; only Normalize changes it. The length is 5,
    // hence 0.6 and 0.8.
    ExpectVector(Vector3(0, 3, 4), v);
    ExpectVector(Vector3(0, 0.6, 0.8), copy);
    v.Normalize();
    ExpectVector(Vector3(0, 0.6, 0.8), v);
    EXPECT_DOUBLE_EQ(1.0, v.Length());
}

TEST(Vector3, EqualityIsExact)
{
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so a comparison with a tolerance would fail
    // here.
    EXPECT_FALSE(Vector3(0.1 + 0.2, 0, 0) == Vector3(0.3, 0, 0));
    EXPECT_TRUE(Vector3(0.1 + 0.2, 0, 0) == Vector3(0.1 + 0.2, 0, 0));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 4));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 3, 3));
    // Zero and negative zero compare equal although their bits differ, so a bytewise comparison
    // would not do.
    EXPECT_TRUE(Vector3(0.0, 0, 0) == Vector3(-0.0, 0, 0));
}

TEST(Vector3, ArithmeticAndInPlaceForms)
{
    const Vector3 a(1, 2, 3);
    const Vector3 b(-4, 0.5, 2);
    ExpectVector(Vector3(-3, 2.5, 5), a + b);
    ExpectVector(Vector3(5, 1.5, 1), a - b);
    ExpectVector(Vector3(2.5, 5, 7.5), a * 2.5);
    EXPECT_DOUBLE_EQ(3.0, a.Dot(b));

    Vector3 c = a;
    c += b;
    ExpectVector(a + b, c);
    c -= b;
    ExpectVector(a, c);
    c *= -2.0;
    ExpectVector(Vector3(-2, -4, -6), c);
    c.Set(7, 8, 9);
    ExpectVector(Vector3(7, 8, 9), c);
    c.Set(b);
    ExpectVector(b, c);
}

} // namespace
