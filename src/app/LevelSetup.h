#pragma once

#include <memory>

struct Level;
struct LevelModels;

// Builds the level and reads every model it is drawn with. A model that cannot be read ends the
// program with status -1, after the line that says who needed it, before any window shows.
std::unique_ptr<Level> BuildLevel(LevelModels& models);
