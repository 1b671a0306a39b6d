#pragma once

// The two colours a model is lit with; RGBA, 0 to 1.
class Material
{
public:
    Material(const float diffuse[4], const float specular[4]);

    float Diffuse[4];
    float Specular[4];
};
