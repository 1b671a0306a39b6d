#pragma once

#include "app/Game.h"
#include "match/MatchState.h"

#include <memory>

class SceneReplay;

// One complete game as the program builds it: the level, its models, its view and its match. A
// benchmark may hold several side by side; Select picks the one the frames below step and draw.
struct BenchGame
{
    std::unique_ptr<Game> game;
    // The match with the bullets FillFlight placed, put back by ResetFlight.
    MatchState flight;
};

// Opens the game's window on first use and builds a new game from the data files under
// ZARNOK_ROOT (or the working directory).
BenchGame* NewBenchGame();
void Select(const BenchGame& game);

// Fires from both guns until `count` bullets are in flight, spread over the open floor of their
// owner's half, where one step carries none into a wall, a pod or the other robot, moving along
// the owner's facing.
void FillFlight(BenchGame& game, int count);
// Puts the match back to the state FillFlight left, so each step sees the same scene.
void ResetFlight(BenchGame& game);

// The program's own frame (clear, camera, step, flush, swap) with no step: it only clears the
// buffers. glFinish makes the rasteriser's work count before the clock is read.
void ClearedFrame();
// The program's own frame with the selected game's step: the match's step, then its view's draw.
void SceneFrame();

// The selected game's frame as SceneFrame draws it next, its draw compiled into a display list:
// one step is taken, and its picture compiled, in a frame of its own.
std::unique_ptr<SceneReplay> CompileSceneFrame();
// The program's own frame with the compiled draw in place of the step and draw.
void ReplayFrame(const SceneReplay& replay);

// Heap bytes in use and resident bytes of the whole process.
long long HeapInUse();
long long ResidentBytes();
