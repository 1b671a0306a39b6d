/*
 * Places the model through GL's matrix stack, leaving the caller's matrix as it was.
 */
#include "display/DrawPlaced.h"

#include "assets/ObjList.h"
#include "objects/SceneObject.h"

#include <GL/gl.h>

void DrawPlaced(const SceneObject& object, const ObjList& model)
{
    const Vector3 position = object.GetPosition();
    glPushMatrix();
    glTranslatef(static_cast<float>(position.x), static_cast<float>(position.y),
                 static_cast<float>(position.z));
    glMultMatrixd(object.GetRotation().m);
    // Given last, so applied first: the model tilts about its own x axis before it is turned and
    // moved.
    glRotatef(static_cast<float>(object.GetTilt()), 1.0f, 0.0f, 0.0f);
    model.Draw();
    glPopMatrix();
}
