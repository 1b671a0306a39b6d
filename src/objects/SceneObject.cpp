#include "objects/SceneObject.h"

#include "assets/ObjList.h"
#include "geometry/AxisAngle.h"

#include <GL/gl.h>
#include <cmath>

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

// The box's corners turned and moved, into `into`.
static void IncludeTurned(const Box& box, const Matrix4& turn, const Vector3& offset, Box& into)
{
    Vector3 corners[8];
    const int count = box.GetCorners(corners);
    for (int i = 0; i < count; i++)
    {
        into.Include(Turned(turn, corners[i]) + offset);
    }
}

Box SceneObject::GetDrawnBox() const
{
    Box drawn;
    const Matrix4 turn = GetTurn();
    if (Model != nullptr)
    {
        IncludeTurned(Model->GetExtent(), turn, Position, drawn);
    }
    for (const SceneObject* child : Children)
    {
        IncludeTurned(child->GetDrawnBox(), turn, Position, drawn);
    }
    return drawn;
}

Matrix4 SceneObject::GetTurn() const
{
    const double tilt = Tilt * DEG_TO_RAD;
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    Matrix4 turn = Rotation;
    for (int row = 0; row < 3; row++)
    {
        const double y = Rotation.m[4 + row];
        const double z = Rotation.m[8 + row];
        turn.m[4 + row] = y * c + z * s;
        turn.m[8 + row] = z * c - y * s;
    }
    return turn;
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

Box SceneObject::SpunAndScaledBox(const ObjList* model, double largestScale) const
{
    Box box;
    if (model == nullptr)
    {
        return box;
    }
    const double reach = model->GetRadius() * std::fabs(largestScale);
    box.Include(Position - Vector3(reach, reach, reach));
    box.Include(Position + Vector3(reach, reach, reach));
    return box;
}
