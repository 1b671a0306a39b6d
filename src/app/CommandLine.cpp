#include "app/CommandLine.h"

#include "app/BuildInfo.h"
#include "net/Connection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const int usageExitStatus = 2;

static const char* const usage =
    "Usage: zarnok [--menu] [--record FILE | --replay FILE | --timedemo FILE | --demo]\n"
    "              [--keys FILE]\n"
    "              [--classic] [--computer [LEVEL]] [--rounds N] [--shots N|unlimited]\n"
    "              [--mute] [GLUT options]\n"
    "       zarnok --host [PORT] | --join HOST[:PORT] [--record FILE] [--keys FILE] [--classic]\n"
    "              [--mute] [GLUT options]\n"
    "       zarnok --help | --version\n";

static const char* const description =
    "Zarnok, a real-time 3D arena game for two players at one keyboard. Rover 1 (blue) starts\n"
    "on the left, Rover 2 (red) on the right, with a wall between them. Bullets bounce once off\n"
    "a wall and stop at the next; they reach the other half only through the transport pods. A\n"
    "bullet hurts for as long as its explosion touches a rover, one point a tick, so 1 to 6\n"
    "points; the first rover at 0 of its 200 points is defeated and the other wins. The floor\n"
    "is a mirror. The game runs until ESC.\n";

static const char* const controls =
    "Controls (a held key repeats on the game's own ticks; Caps Lock changes nothing):\n"
    "  Action               Rover 1  Rover 2\n"
    "  faster (forward)     w        o\n"
    "  slower (backward)    s        l\n"
    "  turn left            a        k\n"
    "  turn right           d        ;\n"
    "  fire                 q        i\n"
    "\n"
    "  Camera               Key\n"
    "  pitch up / down      X / x    (Shift makes the upper case)\n"
    "  yaw up / down        C / c\n"
    "  zoom in / out        Z / z\n"
    "  opening view         F5\n"
    "\n"
    "  Game                 Key\n"
    "  controls             F1\n"
    "  new match            F2\n"
    "  pause / resume       F3\n"
    "  sound off / on       F4\n"
    "  menu                 F10\n"
    "  full screen          F11\n"
    "  quit (status 1)      ESC\n"
    "\n"
    "  Replay               Key\n"
    "  pause / resume       Space\n"
    "  back / forward 5 s   Left / Right\n"
    "  to the start         Home\n"
    "\n"
    "Keys can be rebound in $XDG_CONFIG_HOME/zarnok/keys.conf (else ~/.config/zarnok/keys.conf).\n";

static const char* const options =
    "Options:\n"
    "  --menu               open on the menu (F10), every way to play, with the demo behind it\n"
    "  --record FILE        play, and write every key the game acts on to FILE\n"
    "  --replay FILE        play back the keys recorded in FILE\n"
    "  --timedemo FILE      play back FILE as fast as frames are drawn, then print the time\n"
    "  --demo               play back the demo match shipped in the data folder\n"
    "  --keys FILE          read the key bindings from FILE instead of the keys file\n"
    "  --classic            draw the plain picture, without hit points, banner or help\n"
    "  --computer [LEVEL]   the computer drives Rover 2: easy, normal (the default) or hard\n"
    "  --rounds N           a match is first to N round wins: 1 (the default), 3 or 5\n"
    "  --shots N|unlimited  at most N (3 to 10) of a rover's bullets in flight at once;\n"
    "                       unlimited is the default\n"
    "  --host [PORT]        open a match over the network and wait for Rover 2 on PORT\n"
    "                       (default %d); this side drives Rover 1\n"
    "  --join HOST[:PORT]   join the match HOST opened (port %d unless given); this side\n"
    "                       drives Rover 2. Over the network each player drives their own rover\n"
    "                       with either set of keys; F2 and F3 act on both sides, ESC ends both\n"
    "  --mute               start with the sound off; F4 turns it on\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "GLUT options: -display DISPLAY, -geometry WxH+X+Y, -iconic, -direct, -indirect, -gldebug,\n"
    "-sync.\n"
    "\n"
    "The models and sounds are read from data/ in the working directory, else from the\n"
    "installed data folder. The game needs an X display (DISPLAY) that gives an OpenGL window\n"
    "with a stencil buffer. Sound plays on OpenAL's default device; without one the game says\n"
    "so and plays silent.\n";

struct GlutOption
{
    const char* name;
    bool takesValue;
};

// glutInit takes these out of argv itself, and knows them by one dash.
static const GlutOption glutOptions[] = {
    {"-display", true},   {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-gldebug", false}, {"-sync", false},
};

static void UsageError(const std::string& problem)
{
    std::fprintf(stderr, "zarnok: %s\n%sTry 'zarnok --help' for more.\n", problem.c_str(), usage);
    std::exit(usageExitStatus);
}

static const GlutOption* FindGlutOption(const char* argument)
{
    for (const GlutOption& option : glutOptions)
    {
        if (std::strcmp(argument, option.name) == 0)
        {
            return &option;
        }
    }
    return nullptr;
}

// The field a path option fills, or null when the argument is none of them.
static const char** PathField(CommandLine& line, const char* argument)
{
    if (std::strcmp(argument, "--record") == 0)
    {
        return &line.recordPath;
    }
    if (std::strcmp(argument, "--replay") == 0)
    {
        return &line.replayPath;
    }
    if (std::strcmp(argument, "--timedemo") == 0)
    {
        return &line.timedemoPath;
    }
    return nullptr;
}

static bool IsPort(const char* text)
{
    int port = 0;
    return ParsePort(text, port);
}

// Besides --record, nothing that replays a file fits a match played live against another game.
static void CheckNetworkOptions(const CommandLine& line, const char* networkOption)
{
    if (line.host && line.joinAddress != nullptr)
    {
        UsageError("--host and --join cannot be given together");
    }
    if (line.computer)
    {
        UsageError(std::string(networkOption) + " cannot be given with --computer");
    }
    if (line.replayPath != nullptr || line.timedemoPath != nullptr || line.demo)
    {
        UsageError(std::string(networkOption) + " cannot be given with a replay");
    }
    // Both games would have to play by them, and the joiner's are not asked for.
    if (!IsDefaultRules(line.rules))
    {
        UsageError(std::string(networkOption) + " cannot be given with --rounds or --shots");
    }
}

CommandLine ParseCommandLine(int* argc, char** argv)
{
    CommandLine line;
    const char* pathOption = nullptr;
    const char* networkOption = nullptr;
    int kept = 1;
    for (int i = 1; i < *argc; i++)
    {
        const char* argument = argv[i];
        const bool hasNext = i + 1 < *argc;
        if (std::strcmp(argument, "--help") == 0)
        {
            std::printf("%s\n%s\n%s\n", description, usage, controls);
            // The options name the default port twice.
            std::printf(options, defaultPort, defaultPort);
            std::exit(EXIT_SUCCESS);
        }
        if (std::strcmp(argument, "--version") == 0)
        {
            std::printf("zarnok %s\n", gameVersion);
            std::exit(EXIT_SUCCESS);
        }
        if (const GlutOption* option = FindGlutOption(argument))
        {
            argv[kept++] = argv[i];
            if (option->takesValue)
            {
                if (!hasNext)
                {
                    UsageError(std::string("missing argument after ") + argument);
                }
                argv[kept++] = argv[++i];
            }
            continue;
        }
        if (std::strcmp(argument, "--menu") == 0)
        {
            line.menu = true;
            continue;
        }
        if (std::strcmp(argument, "--classic") == 0)
        {
            line.classic = true;
            continue;
        }
        if (std::strcmp(argument, "--mute") == 0)
        {
            line.mute = true;
            continue;
        }
        if (std::strcmp(argument, "--computer") == 0)
        {
            if (line.computer)
            {
                UsageError("--computer given twice");
            }
            line.computer = true;
            // The level is optional, and the game takes no other argument that is not an option.
            if (hasNext && argv[i + 1][0] != '-')
            {
                const char* name = argv[++i];
                if (!ParseComputerLevel(name, line.computerLevel))
                {
                    UsageError(std::string("unknown computer level '") + name +
                               "' (easy, normal or hard)");
                }
            }
            continue;
        }
        if (std::strcmp(argument, "--rounds") == 0 || std::strcmp(argument, "--shots") == 0)
        {
            const bool rounds = argument[2] == 'r';
            if (!hasNext)
            {
                UsageError(std::string("missing argument after ") + argument);
            }
            const char* value = argv[++i];
            if (rounds ? !ParseRounds(value, line.rules.rounds)
                       : !ParseShots(value, line.rules.shots))
            {
                UsageError(
                    std::string("'") + value + "' is not " +
                    (rounds ? "1, 3 or 5 rounds" : "a number of shots from 3 to 10 or unlimited"));
            }
            continue;
        }
        if (std::strcmp(argument, "--keys") == 0)
        {
            if (!hasNext)
            {
                UsageError(std::string("missing file name after ") + argument);
            }
            line.keysPath = argv[++i];
            continue;
        }
        if (std::strcmp(argument, "--host") == 0)
        {
            if (line.host)
            {
                UsageError("--host given twice");
            }
            line.host = true;
            line.port = defaultPort;
            networkOption = argument;
            if (hasNext && IsPort(argv[i + 1]))
            {
                ParsePort(argv[++i], line.port);
            }
            else if (hasNext && argv[i + 1][0] != '-')
            {
                UsageError(std::string("'") + argv[i + 1] + "' is not a port (1 to 65535)");
            }
            continue;
        }
        if (std::strcmp(argument, "--join") == 0)
        {
            if (!hasNext)
            {
                UsageError("missing HOST[:PORT] after --join");
            }
            if (line.joinAddress != nullptr)
            {
                UsageError("--join given twice");
            }
            std::string hostName;
            if (!ParseHostAndPort(argv[i + 1], hostName, line.port))
            {
                UsageError(std::string("'") + argv[i + 1] +
                           "' is not HOST or HOST:PORT with a port from 1 to 65535");
            }
            line.joinAddress = argv[++i];
            networkOption = argument;
            continue;
        }
        if (std::strcmp(argument, "--demo") == 0)
        {
            if (pathOption != nullptr)
            {
                UsageError(std::string(pathOption) + " and " + argument +
                           " cannot be given together");
            }
            pathOption = argument;
            line.demo = true;
            continue;
        }
        const char** field = PathField(line, argument);
        if (field == nullptr)
        {
            UsageError(
                std::string(argument[0] == '-' ? "unknown option " : "unexpected argument ") + "'" +
                argument + "'");
        }
        if (!hasNext)
        {
            UsageError(std::string("missing file name after ") + argument);
        }
        if (pathOption != nullptr)
        {
            UsageError(std::string(pathOption) + " and " + argument + " cannot be given together");
        }
        pathOption = argument;
        *field = argv[++i];
    }
    if (networkOption != nullptr)
    {
        CheckNetworkOptions(line, networkOption);
    }
    argv[kept] = nullptr;
    *argc = kept;
    return line;
}
