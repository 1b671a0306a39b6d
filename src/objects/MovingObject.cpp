/*
 * Moves an object by its velocity, keeping one earlier position and a flag that tells a step from
 * a placement.
 */
#include "objects/MovingObject.h"

MovingObject::MovingObject() : Stepped(false) {}

MovingObject::~MovingObject() {}

void MovingObject::Move()
{
    PreviousPosition = Position;
    Position += Velocity;
    Stepped = true;
}

void MovingObject::RestorePosition()
{
    // PreviousPosition is left as it was, so only one step can be undone.
    Position = PreviousPosition;
    Stepped = false;
}

void MovingObject::Stop()
{
    Velocity.Set(0.0, 0.0, 0.0);
}

Vector3 MovingObject::GetVelocity() const
{
    return Velocity;
}

void MovingObject::SetVelocity(const Vector3& velocity)
{
    Velocity = velocity;
}

void MovingObject::SetPosition(const Vector3& position)
{
    // The place left is kept, so a later RestorePosition goes back there.
    PreviousPosition = Position;
    Position = position;
    Stepped = false;
}
