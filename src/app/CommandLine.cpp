/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, leaving in argv
 * only the program's name and the options meant for GLUT. Each argument is split at its '=',
 * matched against the known options in turn, and given its value by one of a few small lambdas. A
 * mistake ends the program at once through UsageError, so a returned CommandLine has passed the
 * checks here. Rules between network play and other options wait until the pass is over.
 */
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
    "              [--keys FILE] [--classic] [--computer [LEVEL]] [--rounds N]\n"
    "              [--shots N|unlimited] [--mute] [--pads off] [GLUT options]\n"
    "       zarnok --host [PORT] | --join HOST[:PORT] [--record FILE] [--keys FILE] [--classic]\n"
    "              [--mute] [--pads off] [GLUT options]\n"
    "       zarnok -h | --help | -V | --version\n"
    "An option's value may also follow it after '=', as in --record=FILE; '--' ends the options.\n";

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

// This text is itself the printf format, unlike the blocks above, which are printed through %s. A
// literal percent sign here would have to be doubled, and each %d needs its argument in the help
// branch.
static const char* const options =
    "Options:\n"
    "  --menu               open on the menu (F10), every way to play, with the demo behind it\n"
    "  --record FILE        play, and write every key the game acts on to FILE\n"
    "  --replay FILE        play back the keys recorded in FILE\n"
    "  --timedemo FILE      play back FILE as fast as frames are drawn, then print the time\n"
    "  --demo               play back the demo match shipped in the data folder\n"
    "  --keys FILE          read the key bindings from FILE instead of the keys file\n"
    "  --classic            draw the plain picture: no hit points, banner or help, and the\n"
    "                       bullets as the small shots they were, without their marks\n"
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
    "  --pads on|off        read the game pads (the default) or leave them alone\n"
    "  -h, --help           print this help and exit\n"
    "  -V, --version        print the version and exit\n"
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
    // When true, the argument after the option is kept in argv along with it.
    bool takesValue;
};

// glutInit takes these out of argv itself, and knows them by one dash.
static const GlutOption glutOptions[] = {
    {"-display", true},   {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-gldebug", false}, {"-sync", false},
};

// Does not return. Callers rely on that: after a missing value is reported, they go on to use the
// pointer without another test.
static void UsageError(const std::string& problem)
{
    std::fprintf(stderr, "zarnok: %s\n%sTry 'zarnok --help' for more.\n", problem.c_str(), usage);
    std::exit(usageExitStatus);
}

// Compares the whole argument, so -geometry=800x600 is not found here; the value has to be an
// argument of its own.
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

// One argument as given: --name=value is --name with its value, any other argument is all name.
struct Argument
{
    std::string name;
    const char* value = nullptr;
};

// Only arguments with two dashes are split, and at the first '=', so --record=a=b gives the name
// --record and the value a=b. The value points into the argument's own text rather than a copy, so
// it outlives the Argument.
static Argument SplitArgument(const char* text)
{
    Argument argument;
    const char* equals = std::strchr(text, '=');
    if (std::strncmp(text, "--", 2) == 0 && equals != nullptr)
    {
        argument.name.assign(text, equals);
        argument.value = equals + 1;
    }
    else
    {
        argument.name = text;
    }
    return argument;
}

// Besides --record, nothing that replays a file fits a match played live against another game.
static void CheckNetworkOptions(const CommandLine& line, const char* networkOption)
{
    // When both were given, networkOption holds just the later one, so this message names the two
    // itself. The checks below can use networkOption, as only one remains possible.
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

// Rewrites argc and argv in place, so it has to run before glutInit reads them. The paths and the
// join address in the result point into the argument strings, which must therefore stay in place
// as long as the result is used.
CommandLine ParseCommandLine(int* argc, char** argv)
{
    CommandLine line;
    // The first of --record, --replay, --timedemo and --demo seen so far, empty until then. It
    // makes them exclude each other and lets the message name both.
    std::string pathOption;
    std::string networkOption;
    bool optionsEnded = false;
    // The next free slot in argv, after the program's name. It never passes i, so writing there
    // cannot overwrite an argument still to be read. From zarnok --mute -iconic -geometry 800x600,
    // the last three move to slots 1 to 3 and the count becomes 4.
    int kept = 1;
    for (int i = 1; i < *argc; i++)
    {
        const Argument argument = SplitArgument(argv[i]);
        const std::string& name = argument.name;
        // Worked out before a value is taken, which moves i on. It stays right because no option
        // takes more than one value.
        const bool hasNext = i + 1 < *argc;
        // The value given after '=', else the next argument, else none.
        const auto takeValue = [&]() -> const char*
        {
            if (argument.value != nullptr)
            {
                // An empty value counts as missing, so --record= is refused instead of passing on
                // an empty file name.
                return argument.value[0] != '\0' ? argument.value : nullptr;
            }
            // The next argument is taken whatever it begins with, so a file name may start with a
            // dash. Moving i on keeps the loop from reading the value as an option.
            return hasNext ? argv[++i] : nullptr;
        };
        // A value that may be left out is never the next argument when that is an option: the
        // game takes no argument that is not one.
        const auto optionalValue = [&]() -> const char*
        {
            if (argument.value != nullptr)
            {
                // An empty value is passed on here, so --host= goes to the port's parser and is
                // not treated as a plain --host.
                return argument.value;
            }
            // In --computer --mute the dash leaves --mute for the next turn of the loop and the
            // level as it was; in --computer hard the level is consumed.
            return hasNext && argv[i + 1][0] != '-' ? argv[++i] : nullptr;
        };
        const auto noValue = [&]()
        {
            if (argument.value != nullptr)
            {
                UsageError("option '" + name + "' takes no value");
            }
        };
        if (optionsEnded)
        {
            // After '--' the first argument of any kind ends up here, even one that would
            // otherwise be a valid option.
            UsageError(std::string("unexpected argument '") + argv[i] + "'");
        }
        if (name == "--")
        {
            optionsEnded = true;
            continue;
        }
        // Acts as soon as it is reached: a mistake earlier in the line has already ended the
        // program, while later arguments are not looked at.
        if (name == "--help" || name == "-h")
        {
            noValue();
            std::printf("%s\n%s\n%s\n", description, usage, controls);
            // The options name the default port twice.
            std::printf(options, defaultPort, defaultPort);
            std::exit(EXIT_SUCCESS);
        }
        if (name == "--version" || name == "-V")
        {
            noValue();
            std::printf("zarnok %s\n", gameVersion);
            std::exit(EXIT_SUCCESS);
        }
        // Looked up by the argument as typed. These options are copied down for glutInit and
        // otherwise ignored, their values unchecked.
        if (const GlutOption* option = FindGlutOption(argv[i]))
        {
            argv[kept++] = argv[i];
            if (option->takesValue)
            {
                if (!hasNext)
                {
                    UsageError("missing argument after " + name);
                }
                argv[kept++] = argv[++i];
            }
            continue;
        }
        if (name == "--menu")
        {
            noValue();
            line.menu = true;
            continue;
        }
        if (name == "--classic")
        {
            noValue();
            line.classic = true;
            continue;
        }
        if (name == "--mute")
        {
            noValue();
            line.mute = true;
            continue;
        }
        if (name == "--computer")
        {
            if (line.computer)
            {
                UsageError("--computer given twice");
            }
            line.computer = true;
            if (const char* level = optionalValue())
            {
                if (!ParseComputerLevel(level, line.computerLevel))
                {
                    UsageError(std::string("unknown computer level '") + level +
                               "' (easy, normal or hard)");
                }
            }
            continue;
        }
        if (name == "--rounds" || name == "--shots")
        {
            const bool rounds = name == "--rounds";
            const char* value = takeValue();
            if (value == nullptr)
            {
                UsageError("missing argument after " + name);
            }
            // The option's name picks both the parser and, below, the wording of the message, so a
            // change to one has to be made to the other.
            if (rounds ? !ParseRounds(value, line.rules.rounds)
                       : !ParseShots(value, line.rules.shots))
            {
                UsageError(
                    std::string("'") + value + "' is not " +
                    (rounds ? "1, 3 or 5 rounds" : "a number of shots from 3 to 10 or unlimited"));
            }
            continue;
        }
        if (name == "--pads")
        {
            const char* const choice = takeValue();
            if (choice == nullptr ||
                (std::strcmp(choice, "on") != 0 && std::strcmp(choice, "off") != 0))
            {
                UsageError("--pads takes on or off");
            }
            // Only on and off get this far, so anything that is not on means off.
            line.pads = std::strcmp(choice, "on") == 0;
            continue;
        }
        if (name == "--keys")
        {
            // Not counted in pathOption, so a keys file can go with a recording or a replay. Given
            // twice, the later file replaces the earlier.
            line.keysPath = takeValue();
            if (line.keysPath == nullptr)
            {
                UsageError("missing file name after " + name);
            }
            continue;
        }
        if (name == "--host")
        {
            if (line.host)
            {
                UsageError("--host given twice");
            }
            line.host = true;
            // Set before the optional value is read, so that --host alone keeps the default while
            // --host 5000 has it replaced by the parser. The other order would undo the player's
            // choice.
            line.port = defaultPort;
            networkOption = name;
            const char* port = optionalValue();
            if (port != nullptr && !ParsePort(port, line.port))
            {
                UsageError(std::string("'") + port + "' is not a port (1 to 65535)");
            }
            continue;
        }
        if (name == "--join")
        {
            if (line.joinAddress != nullptr)
            {
                UsageError("--join given twice");
            }
            const char* address = takeValue();
            if (address == nullptr)
            {
                UsageError("missing HOST[:PORT] after --join");
            }
            // Needed only to check the address; the host's name is dropped after the parse and the
            // address is kept whole, as typed.
            std::string hostName;
            if (!ParseHostAndPort(address, hostName, line.port))
            {
                UsageError(std::string("'") + address +
                           "' is not HOST or HOST:PORT with a port from 1 to 65535");
            }
            line.joinAddress = address;
            networkOption = name;
            continue;
        }
        if (name == "--demo")
        {
            noValue();
            // Shares pathOption with the file options though it takes no file. After --record a,
            // it stops with "--record and --demo cannot be given together"; a second --demo is
            // refused the same way.
            if (!pathOption.empty())
            {
                UsageError(pathOption + " and " + name + " cannot be given together");
            }
            pathOption = name;
            line.demo = true;
            continue;
        }
        // The field's address is fetched first but filled last, once the value is known to be
        // there and no other path option came before.
        const char** field = PathField(line, name.c_str());
        if (field == nullptr)
        {
            // Every known option has been tried by now. A leading dash only decides whether the
            // message speaks of an option or an argument.
            UsageError(std::string(name[0] == '-' ? "unknown option " : "unexpected argument ") +
                       "'" + name + "'");
        }
        const char* path = takeValue();
        if (path == nullptr)
        {
            UsageError("missing file name after " + name);
        }
        if (!pathOption.empty())
        {
            UsageError(pathOption + " and " + name + " cannot be given together");
        }
        pathOption = name;
        *field = path;
    }
    // Done after the loop because options come in any order: --computer --host must be refused
    // just as --host --computer is.
    if (!networkOption.empty())
    {
        CheckNetworkOptions(line, networkOption.c_str());
    }
    // Keeps the null that ends argv in C. The slot exists, as kept is at most the old count and
    // argv had its own null there.
    argv[kept] = nullptr;
    *argc = kept;
    return line;
}
