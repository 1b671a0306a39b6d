#include "app/Camera.h"

static const double openingPitch = 75.0;
static const double openingYaw = 0.0;
static const float openingDistance = -70.0f;

double cameraPitch = openingPitch;
double cameraYaw = openingYaw;
float cameraDistance = openingDistance;

void ResetCamera()
{
    cameraPitch = openingPitch;
    cameraYaw = openingYaw;
    cameraDistance = openingDistance;
}
