/*
 * Builds one line of text from two robots and a bullet list. Coordinates pass through
 * DigestNumber, which fixes six decimals and folds negative zero into zero. The robots are written
 * in argument order, so swapping them changes the line.
 */
#include "match/SceneDigest.h"

#include "arena/BulletList.h"
#include "objects/Robot.h"

#include <cstdio>
#include <cstring>

std::string DigestNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.6f", value);
    // A value a hair below zero rounds to "-0.000000" in one run and to "0.000000" in the next.
    if (std::strcmp(text, "-0.000000") == 0)
    {
        return "0.000000";
    }
    return text;
}

static std::string DigestVector(const Vector3& v)
{
    return "(" + DigestNumber(v.x) + ", " + DigestNumber(v.y) + ", " + DigestNumber(v.z) + ")";
}

static std::string DigestRobot(const Robot& robot)
{
    return std::string(robot.GetName()) + " at " + DigestVector(robot.GetPosition()) + " facing " +
           DigestVector(robot.GetFacing()) + " hp " + std::to_string(robot.GetHitPoints());
}

std::string SceneDigest(const Robot& first, const Robot& second, const BulletList& bullets)
{
    int inFlight = 0;
    for (const Bullet& bullet : bullets)
    {
        // Exploding bullets are left out as well as dead ones: three live bullets, one of them
        // exploding, count as 2.
        if (bullet.IsLive() && !bullet.IsExploding())
        {
            inFlight++;
        }
    }
    return "digest: " + DigestRobot(first) + "; " + DigestRobot(second) + "; " +
           std::to_string(inFlight) + " bullets in play";
}
