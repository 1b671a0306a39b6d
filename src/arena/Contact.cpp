/*
 * Decides whether a robot or bullet touches something, adding to the shared contact test what each
 * case needs.
 */
#include "arena/Contact.h"

#include "objects/MovingObject.h"

bool TestRobotContact(const SceneObject& robot, const SceneObject& receiver, SideFlags& flags)
{
    // Called for the flags alone; the answer comes from footprint overlap on both x and z.
    TestContact(robot, receiver, flags);
    const AxisOverlap overlap = TestAxisOverlap(robot.GetFootprint(), robot.GetPosition(),
                                                receiver.GetFootprint(), receiver.GetPosition());
    return overlap.x && overlap.z;
}

// True when the two values lie on different sides of the middle, or one on it.
static bool Passed(double start, double end, double middle)
{
    // From 1 to 4 past 3 gives -2 * 1, so passed; standing still never passes.
    return start != end && (start - middle) * (end - middle) <= 0.0;
}

bool TestBulletWallContact(const MovingObject& bullet, const SceneObject& wall, SideFlags& flags)
{
    if (TestContact(bullet, wall, flags))
    {
        return true;
    }
    const Vector3 start = bullet.GetStepStart();
    const Vector3 end = bullet.GetPosition();
    const Bounds footprint = wall.GetFootprint();
    const Vector3 position = wall.GetPosition();
    const double middleX = position.x + 0.5 * (footprint.minX + footprint.maxX);
    const double middleZ = position.z + 0.5 * (footprint.minZ + footprint.maxZ);
    // A fast bullet can end its step beyond a thin wall, so the path is tested once it passes the
    // wall's middle on either axis.
    if (!Passed(start.x, end.x, middleX) && !Passed(start.z, end.z, middleZ))
    {
        return false;
    }
    return TestSweptOverlap(bullet.GetFootprint(), start, end, footprint, position);
}
