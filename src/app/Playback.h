#pragma once

#include "match/Recording.h"

struct CommandLine;

// Sets up what the command line asks for besides live play: a recording of the keys, a replay of
// one at the game's tick (which the viewer can pause and wind back), or a timedemo that plays one
// unpaced and reports its frame rate and the scene it ends on. Called before the window opens and
// after the data folder is chosen, so a bad file ends the program with one line on stderr and
// status 2 without a window ever showing.
void StartPlayback(const CommandLine& commandLine);
// A key the game presses for itself (the computer's), written to the recording if one is being
// made, at the tick about to be stepped; nothing acts on it here.
void RecordGivenKey(KeyKind kind, int code, KeyAction action);
