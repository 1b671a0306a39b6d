#include "objects/MovingObject.h"

MovingObject::MovingObject() {}

MovingObject::~MovingObject() {}

void MovingObject::Move()
{
    PreviousPosition = Position;
    Position += Velocity;
}

void MovingObject::RestorePosition()
{
    Position = PreviousPosition;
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
    PreviousPosition = Position;
    Position = position;
}
