#include "arena/Contact.h"

#include "geometry/Bounds.h"
#include "objects/SceneObject.h"

bool TestContact(const SceneObject& mover, const SceneObject& receiver, SideFlags& flags)
{
    return TestOverlap(mover.GetFootprint(), mover.GetPosition(), receiver.GetFootprint(),
                       receiver.GetPosition(), flags);
}
