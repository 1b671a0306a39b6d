#include "objects/SceneObject.h"

#include "assets/ObjList.h"
#include "geometry/AxisAngle.h"

#include <GL/gl.h>

SceneObject::SceneObject() : Rotation(IdentityMatrix()), Tilt(0.0), Model(nullptr), ModelScale(1.0)
{
}

SceneObject::~SceneObject() {}

void SceneObject::AddChild(SceneObject* child)
{
    Children.push_back(child);
}

void SceneObject::Draw()
{
    glPushMatrix();
    glTranslatef(static_cast<float>(Position.x), static_cast<float>(Position.y),
                 static_cast<float>(Position.z));
    glMultMatrixd(Rotation.m);
    glRotatef(static_cast<float>(Tilt), 1.0f, 0.0f, 0.0f);
    Model->Draw();
    for (SceneObject* child : Children)
    {
        child->Draw();
    }
    glPopMatrix();
}

void SceneObject::SetFacing(const Vector3& facing, bool normalize)
{
    Facing = facing;
    if (normalize)
    {
        Facing.Normalize();
    }
    // The shortest arc onto exactly -z has no defined axis, so the half turn is spelled out. The
    // normalised facing is tested so that a longer -z vector is not left unturned.
    if (Facing == Vector3(0.0, 0.0, -1.0))
    {
        Rotation = IdentityMatrix();
        Rotation.m[0] = -1.0;
        Rotation.m[10] = -1.0;
        return;
    }
    Rotation = RotationBetween(Vector3(0.0, 0.0, 1.0), Facing).ToQuaternion().ToMatrix();
}

void SceneObject::Place(const Vector3& facing, bool normalize, double tilt, const Bounds& footprint,
                        const ObjList* model, double modelScale)
{
    SetFacing(facing, normalize);
    Tilt = tilt;
    Footprint = footprint;
    Footprint.Scale(modelScale);
    Model = model;
    ModelScale = modelScale;
}

void SceneObject::DrawSpunAndScaled(const ObjList* model, double spinDegrees, double scale) const
{
    const float uniformScale = static_cast<float>(scale);
    glPushMatrix();
    glTranslatef(static_cast<float>(Position.x), static_cast<float>(Position.y),
                 static_cast<float>(Position.z));
    glRotatef(static_cast<float>(spinDegrees), 0.0f, 1.0f, 0.0f);
    glRotatef(static_cast<float>(Tilt), 1.0f, 0.0f, 0.0f);
    glScalef(uniformScale, uniformScale, uniformScale);
    model->Draw();
    glPopMatrix();
}
