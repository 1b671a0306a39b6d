#pragma once

struct CommandLine;

// Sets up what the command line asks for besides live play: a recording of the keys, a replay of
// one at the game's tick (which the viewer can pause and wind back), or a timedemo that plays one
// unpaced and reports its frame rate and the scene it ends on. Called before the window opens and
// after the data folder is chosen, so a bad file ends the program with one line on stderr and
// status 2 without a window ever showing.
void StartPlayback(const CommandLine& commandLine);
