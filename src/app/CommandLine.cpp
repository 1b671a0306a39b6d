#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char* const usage =
    "usage: zarnok [--record FILE | --replay FILE | --timedemo FILE]\n";
static const char* const version = "zarnok 1.0\n";
static const int usageExitStatus = 2;

static void ExitWithUsage()
{
    std::fputs(usage, stderr);
    std::exit(usageExitStatus);
}

CommandLine ParseCommandLine(int* argc, char** argv)
{
    CommandLine commandLine;
    int kept = 1;
    for (int i = 1; i < *argc; i++)
    {
        const char* argument = argv[i];
        const char** path = nullptr;
        if (std::strcmp(argument, "--record") == 0)
        {
            path = &commandLine.recordPath;
        }
        else if (std::strcmp(argument, "--replay") == 0)
        {
            path = &commandLine.replayPath;
        }
        else if (std::strcmp(argument, "--timedemo") == 0)
        {
            path = &commandLine.timedemoPath;
        }
        else if (std::strcmp(argument, "--help") == 0)
        {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        else if (std::strcmp(argument, "--version") == 0)
        {
            std::fputs(version, stdout);
            std::exit(0);
        }
        else if (std::strncmp(argument, "--", 2) == 0)
        {
            ExitWithUsage();
        }
        if (path == nullptr)
        {
            // GLUT's own options, such as -display, stay for glutInit.
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= *argc)
        {
            ExitWithUsage();
        }
        *path = argv[++i];
    }
    argv[kept] = nullptr;
    *argc = kept;
    return commandLine;
}
