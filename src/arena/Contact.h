#pragma once

class MovingObject;
class SceneObject;
struct SideFlags;

// The contact tests of the lists: the moving object (a bullet or a robot) as A, the member of the
// receiving list as B. Each fills the flags that B's response reads from the overlap test at A's
// position.

// A's edges inside B's ranges: bullets against robots and pods, which are wider than a bullet.
bool TestContact(const SceneObject& mover, const SceneObject& receiver, SideFlags& flags);

// The rectangles overlap on both axes, whichever is the wider: a robot is wider than a pod, and
// the divider's z range holds a robot's whole.
bool TestRobotContact(const SceneObject& robot, const SceneObject& receiver, SideFlags& flags);

// A bullet in a wall, or carried across it by its last step: a bullet moves further in a step
// than the divider is thick. A step across is one that took the bullet's centre past the middle
// of the wall's footprint with the footprint touching it on the way.
bool TestBulletWallContact(const MovingObject& bullet, const SceneObject& wall, SideFlags& flags);
