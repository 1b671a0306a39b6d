#pragma once

class ObjList;
class SceneObject;

// One object drawn with its model where it stands, turned by its facing and tilted: the draw that
// ModelBatch reproduces on the CPU for many objects at once.
void DrawPlaced(const SceneObject& object, const ObjList& model);
