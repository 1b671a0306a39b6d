/*
 * Copies both colours, so the caller's arrays need not outlive the material.
 */
#include "assets/Material.h"

Material::Material(const float diffuse[4], const float specular[4])
{
    for (int i = 0; i < 4; i++)
    {
        Diffuse[i] = diffuse[i];
        Specular[i] = specular[i];
    }
}
