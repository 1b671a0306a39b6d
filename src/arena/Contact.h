#pragma once

#include "geometry/Bounds.h"
#include "objects/SceneObject.h"

class MovingObject;

// The contact tests of the lists: the moving object (a bullet or a robot) as A, the member of the
// receiving list as B. Each fills the flags that B's response reads from the overlap test at A's
// position.

// A's edges inside B's ranges: bullets against robots and pods, which are wider than a bullet.
// Inline, as every bullet takes this test against every robot and pod at each step.
inline bool TestContact(const SceneObject& mover, const SceneObject& receiver, SideFlags& flags)
{
    return TestOverlap(mover.GetFootprint(), mover.GetPosition(), receiver.GetFootprint(),
                       receiver.GetPosition(), flags);
}

// The rectangles overlap on both axes, whichever is the wider: a robot is wider than a pod, and
// the divider's z range holds a robot's whole.
bool TestRobotContact(const SceneObject& robot, const SceneObject& receiver, SideFlags& flags);

// A bullet in a wall, or carried across it by its last step: a bullet moves further in a step
// than the divider is thick. A step across is one that took the bullet's centre past the middle
// of the wall's footprint with the footprint touching it on the way.
bool TestBulletWallContact(const MovingObject& bullet, const SceneObject& wall, SideFlags& flags);
