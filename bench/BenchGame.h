#pragma once

#include <vector>

class Arena;
class Bullet;
class Robot;
class VulcanBullet;

// One complete game as the program builds it at start. A benchmark may hold several side by side;
// Select points the scene globals at one, so the game's own step and draw run on it.
struct BenchGame
{
    Arena* arena;
    Robot* robot1;
    Robot* robot2;
    VulcanBullet* gun1;
    VulcanBullet* gun2;
    // Bullets kept in flight by ResetFlight; they never reach a wall, pod or the other robot.
    std::vector<Bullet*> flight;
};

// Opens the game's window on first use and builds a new game from the data files under
// ZARNOK_ROOT (or the working directory).
BenchGame* NewBenchGame();
void Select(const BenchGame& game);

// Fires from both guns until `count` bullets are in flight, spread over the open floor of their
// owner's half, moving along the owner's facing.
void FillFlight(BenchGame& game, int count);
// Puts every flying bullet back where FillFlight placed it, so each step sees the same scene.
void ResetFlight(const BenchGame& game);

// The program's own frame (clear, camera, step, flush, swap) with no step: it only clears the
// buffers. glFinish makes the rasteriser's work count before the clock is read.
void ClearedFrame();
// The program's own frame with the selected game's step: arena Update, then its reflective Draw.
void SceneFrame();

// Heap bytes in use and resident bytes of the whole process.
long long HeapInUse();
long long ResidentBytes();
