#pragma once

#include "geometry/Matrix4.h"

// The viewer's camera: three values that only the camera keys change, and nothing limits but F5,
// which puts back the opening view. The eye stands cameraLift above the middle of the scene,
// whatever the three are.
class Camera
{
public:
    static const float cameraLift;

    Camera() { Reset(); }

    void Reset();
    // One press of a camera key: degrees for the turns, units for the zoom.
    void Pitch(double degrees) { PitchDegrees += degrees; }
    void Yaw(double degrees) { YawDegrees += degrees; }
    void Zoom(float units) { Distance += units; }
    void Set(double pitch, double yaw, float distance);

    double GetPitch() const { return PitchDegrees; }
    double GetYaw() const { return YawDegrees; }
    // Eye-space z of the scene; negative puts it in front of the viewer.
    float GetDistance() const { return Distance; }

    // The model-view matrix the frame starts with, taken on to a frame placed at `origin`: what
    // takes the arena's own frame to the eye's, for the sound's listener.
    Matrix4 Matrix(const Vector3& origin) const;

private:
    double PitchDegrees;
    double YawDegrees;
    float Distance;
};
