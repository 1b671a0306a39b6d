#pragma once

#include "geometry/Bounds.h"
#include "geometry/Quaternion.h"
#include "geometry/Vector3.h"

#include <ostream>

// Found by GoogleTest, so a failed comparison of these values prints both sides in full.
void PrintTo(const Vector3& v, std::ostream* out);
void PrintTo(const Bounds& b, std::ostream* out);
void PrintTo(const SideFlags& flags, std::ostream* out);
void PrintTo(const Quaternion& q, std::ostream* out);

// Each component within the tolerance; a failure is reported at the caller's line with both
// values printed.
void ExpectNear(const Vector3& expected, const Vector3& actual, double tolerance = 1e-12,
                const char* file = __builtin_FILE(), int line = __builtin_LINE());
void ExpectNear(const Quaternion& expected, const Quaternion& actual, double tolerance = 1e-12,
                const char* file = __builtin_FILE(), int line = __builtin_LINE());
