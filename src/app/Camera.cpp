#include "app/Camera.h"

double cameraPitch = 75.0;
double cameraYaw = 0.0;
float cameraDistance = -70.0f;
