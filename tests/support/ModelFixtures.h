#pragma once

class Material;
class ObjList;

// One diffuse colour and no highlight.
Material* MakeMaterial(float r, float g, float b, float a);

// A finished model of one rectangle in its local x-y plane at z, facing +z. Built without a GL
// context; drawing it needs one.
ObjList* MakeRectangleModel(Material* material, double minX, double maxX, double minY, double maxY,
                            double z = 0.0);
