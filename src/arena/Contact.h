#pragma once

class SceneObject;
struct SideFlags;

// The contact test of every list: the moving object (a bullet or a robot) as A, the member of the
// receiving list as B, filling the flags that B's response reads.
bool TestContact(const SceneObject& mover, const SceneObject& receiver, SideFlags& flags);
