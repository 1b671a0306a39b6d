#pragma once

#include <string>

class BulletList;
class Robot;

// One line that tells two scenes apart: both robots' positions, facings and hit points and the
// bullets still in flight. Numbers have six decimals and never read "-0.000000", so two runs that
// reach the same state print the same line.
std::string SceneDigest(const Robot& first, const Robot& second, const BulletList& bullets);
// A coordinate as the digest prints it.
std::string DigestNumber(double value);
