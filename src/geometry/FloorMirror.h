#pragma once

#include "geometry/Box.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3.h"

// The floor mirrors everything in the plane y = 0, and its own face is masked into the stencil
// buffer so that the mirror image shows only through the floor. Seen from above the plane, the
// mirror image of a point lies behind the point where the plane cuts the ray to it; so when that
// point lies on the floor's face for every corner of everything drawn, the mask would change no
// pixel and can be left out.
//
// `clipFromFloor` takes the floor's frame to clip coordinates; `floorFace` is the floor's face in
// that frame, its four corners in order (a triangle repeats its third); `drawn` is a box around
// everything the mirror pass draws. Only the part of it above the plane is mirrored: the rest is
// clipped away. False when anything could show off the floor, and whenever the floor's face is not
// one flat convex polygon in the plane or the view is not a perspective one from above the plane.
bool MirrorImageStaysOnFloor(const Matrix4& clipFromFloor, const Vector3 floorFace[4],
                             const Box& drawn);
