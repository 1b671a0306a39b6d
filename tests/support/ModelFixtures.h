#pragma once

class Material;
class ObjList;
class SceneObject;

// One diffuse colour and no highlight.
Material* MakeMaterial(float r, float g, float b, float a);

// A finished model of one rectangle in its local x-y plane at z, facing +z. Built without a GL
// context; drawing it needs one.
ObjList* MakeRectangleModel(Material* material, double minX, double maxX, double minY, double maxY,
                            double z = 0.0);

// The model where the object stands, turned by its facing and tilt, as the display places each
// wall, pod and robot: the reference a batched or mirrored draw is held to.
void DrawPlacedAlone(const SceneObject& object, const ObjList& model);
