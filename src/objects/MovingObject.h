#pragma once

#include "objects/SceneObject.h"

// A scene object that moves by its velocity once per update and remembers where it stood before,
// so a contact response can undo the step that caused an overlap.
class MovingObject : public SceneObject
{
public:
    MovingObject();
    ~MovingObject() override;

    virtual void Move();
    virtual void RestorePosition();
    virtual void Stop();
    virtual Vector3 GetVelocity() const;
    virtual void SetVelocity(const Vector3& velocity);
    virtual void SetPosition(const Vector3& position);

    Vector3 GetPreviousPosition() const { return PreviousPosition; }

protected:
    Vector3 Velocity;
    Vector3 PreviousPosition;
};
