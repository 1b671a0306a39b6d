/*
 * Adds an explosion's steps to a timer the caller keeps.
 */
#include "objects/ExplosionTimer.h"

static const int stepsPerTick = 2;

bool AdvanceExplosionTimer(double& time, double step, double end)
{
    for (int i = 0; i < stepsPerTick; i++)
    {
        time += step;
        // Strictly past: a sum exactly at the end runs on.
        if (time > end)
        {
            return true;
        }
    }
    return false;
}
