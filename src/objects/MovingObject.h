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
    // Where the last Move started, so a contact test can follow the step. An object put somewhere
    // since, by SetPosition or RestorePosition, took no step through the field: the start is
    // then where it stands.
    Vector3 GetStepStart() const { return Stepped ? PreviousPosition : Position; }

protected:
    Vector3 Velocity;
    Vector3 PreviousPosition;
    bool Stepped;
};
