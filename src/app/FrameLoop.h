#pragma once

// A frame is due; set by the tick test, cleared at the end of each frame.
extern bool redrawPending;
// Clock reading of the last tick.
extern long long lastTick;
// What a frame runs once the camera is applied: the game's step, unless a test puts its own here.
extern void (*frameStep)();
// Runs as each frame begins, before anything is drawn: where a replay hands the frame its keys.
extern void (*beforeFrame)();
// Frames drawn so far; a recorded key carries the count at the moment it came.
extern long long framesDrawn;
// Milliseconds added to the next tick: a match over the network slows the side that is ahead.
extern long long tickStretch;
// A frame on every call instead of on the tick, as fast as they can be drawn.
extern bool unpaced;

// Paused, no frame is due and the program sleeps until an event comes; a frame is drawn only
// when the window needs one.
void PauseFrameLoop(bool paused);
// The beforeFrame of live play.
void NothingBeforeFrame();
// Runs beforeFrame, clears, applies the camera, runs the frame step, then swaps and asks for the
// next redisplay.
void RenderFrame();
// The one idle and display callback: draws a due frame, then marks the next one due once more
// than 25 ms have passed since the last tick. Unpaced, every call draws a frame.
void IdleTick();
