#pragma once

// The game's own options; whatever GLUT takes is left in argv for glutInit.
struct CommandLine
{
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    const char* timedemoPath = nullptr;
    bool demo = false;
    bool classic = false;
    bool mute = false;
    const char* keysPath = nullptr;
};

// Takes the game's own options out of argv, leaving GLUT's for glutInit. --help and --version
// print and exit 0; an unknown option or a missing argument prints the usage on stderr, exits 2.
CommandLine ParseCommandLine(int* argc, char** argv);
