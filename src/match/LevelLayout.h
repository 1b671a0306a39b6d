#pragma once

#include <memory>

struct Level;

// The game's one level: where the arena, its walls and pods, the two rovers and their guns stand,
// and every footprint. The models it is drawn with are read apart (the display's), so the level
// can be built, and matches played on it, with no display at all.
std::unique_ptr<Level> BuildLevel();

// The order the level adds its walls and pods in, which is the index events name them by.
const int farWallIndex = 0;
const int nearWallIndex = 1;
const int leftWallIndex = 2;
const int rightWallIndex = 3;
const int dividerLeftWallIndex = 4;
const int dividerRightWallIndex = 5;
// Pods 0 to 3 keep a bullet's flight, 4 to 7 turn its z direction round; 2n and 2n + 1 are
// partners.
const int firstFlipPodIndex = 4;
