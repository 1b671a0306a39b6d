/*
 * Prints geometry values for failure messages and compares vectors and quaternions component by
 * component. ExpectNear reaches the PrintTo overloads through testing::PrintToString, so a value
 * that misses the tolerance is shown in full digits.
 */
#include "support/GeometryPrinting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ios>
#include <limits>

// Enough digits that two values which compare unequal never print alike.
static std::ostream& Exact(std::ostream* out)
{
    // For an IEEE double this is 17 digits: 0.1 + 0.2 prints as 0.30000000000000004, not as 0.3.
    // The precision stays set on the stream afterwards.
    out->precision(std::numeric_limits<double>::max_digits10);
    return *out;
}

void PrintTo(const Vector3& v, std::ostream* out)
{
    Exact(out) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

void PrintTo(const Bounds& b, std::ostream* out)
{
    Exact(out) << "x " << b.minX << " to " << b.maxX << ", z " << b.minZ << " to " << b.maxZ;
}

void PrintTo(const SideFlags& flags, std::ostream* out)
{
    *out << "{maxX " << flags.maxXInside << ", minX " << flags.minXInside << ", maxZ "
         << flags.maxZInside << ", minZ " << flags.minZInside << "}";
}

void PrintTo(const Quaternion& q, std::ostream* out)
{
    Exact(out) << "(" << q.x << ", " << q.y << ", " << q.z << "; " << q.w << ")";
}

static bool Near(double expected, double actual, double tolerance)
{
    // The limit itself still passes, so a tolerance of 0 accepts equal finite values. A NaN on
    // either side makes the comparison false and so counts as not near.
    return std::fabs(expected - actual) <= tolerance;
}

void ExpectNear(const Vector3& expected, const Vector3& actual, double tolerance, const char* file,
                int line)
{
    if (Near(expected.x, actual.x, tolerance) && Near(expected.y, actual.y, tolerance) &&
        Near(expected.z, actual.z, tolerance))
    {
        return;
    }
    // This failure is not fatal, so the calling test runs on.
    ADD_FAILURE_AT(file, line) << "expected " << testing::PrintToString(expected) << " within "
                               << tolerance << ", got " << testing::PrintToString(actual);
}

void ExpectNear(const Quaternion& expected, const Quaternion& actual, double tolerance,
                const char* file, int line)
{
    // q and -q stand for the same rotation but do not pass as near, since signs are compared as
    // they are.
    if (Near(expected.x, actual.x, tolerance) && Near(expected.y, actual.y, tolerance) &&
        Near(expected.z, actual.z, tolerance) && Near(expected.w, actual.w, tolerance))
    {
        return;
    }
    ADD_FAILURE_AT(file, line) << "expected " << testing::PrintToString(expected) << " within "
                               << tolerance << ", got " << testing::PrintToString(actual);
}
