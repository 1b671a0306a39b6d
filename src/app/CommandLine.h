#pragma once

#include "ai/ComputerLevel.h"
#include "match/MatchRules.h"

// The game's own options; whatever GLUT takes is left in argv for glutInit.
struct CommandLine
{
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    const char* timedemoPath = nullptr;
    bool demo = false;
    // Open on the menu, with the demo playing behind it.
    bool menu = false;
    bool classic = false;
    bool mute = false;
    const char* keysPath = nullptr;
    // --host [PORT] and --join HOST[:PORT]: a match against another game over the network.
    bool host = false;
    const char* joinAddress = nullptr;
    // The port to host on or to join at.
    int port = 0;
    bool computer = false;
    // --pads off: the game pads are not read.
    bool pads = true;
    ComputerLevel computerLevel = defaultComputerLevel;
    // --rounds N and --shots N|unlimited; a replay plays by its recording's rules instead.
    MatchRules rules;
};

// Takes the game's own options out of argv, leaving GLUT's for glutInit. --help and --version
// print and exit 0; an unknown option or a missing argument prints the usage on stderr, exits 2.
CommandLine ParseCommandLine(int* argc, char** argv);
