#pragma once

struct LevelModels;

// Reads every model the level is drawn with, in its colours, by the index the level gives each
// thing. A model that cannot be read ends the program with status -1, after the line that says
// who needed it, before any window shows.
void LoadLevelModels(LevelModels& models);
