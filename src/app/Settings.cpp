/*
 * Turns the remembered settings into text and back. Reading strips each line, splits it at "=" and
 * hands the pair to Apply, which checks the value and stores it in the caller's Settings, or
 * returns a fault that ReadSettings prints with path and line number. Writing builds the whole
 * text from one Settings, using the same names Apply accepts, so a setting added to one side needs
 * the other too.
 */
#include "app/Settings.h"

#include "app/ConfigFile.h"

#include "net/Connection.h"

#include <cstdio>
#include <fstream>

// Same order as PlayMode: Apply casts an index to the enum and WriteSettings indexes by it. "join"
// is at 3, as is PlayMode::Join.
static const char* const modeNames[] = {"two-players", "computer", "host", "join", "demo"};
static const std::size_t longestLine = 256;

// The other members start from their own defaults; hostPort has none in the class and would be
// indeterminate without this.
Settings::Settings() : hostPort(defaultPort) {}

std::string DefaultSettingsFile()
{
    return ConfigFilePath("settings.conf");
}

// Only the exact lower-case words count; for anything else "on" keeps its value, so a bad line
// changes nothing.
static bool ParseSwitch(const std::string& value, bool& on)
{
    if (value == "on" || value == "off")
    {
        on = value == "on";
        return true;
    }
    return false;
}

// The fault of a "name = value" line, or empty when it set what it names.
static std::string Apply(const std::string& name, const std::string& value, Settings& settings)
{
    if (name == "mode")
    {
        // The bound is the number of entries in modeNames; a new mode needs it raised and the
        // message below extended.
        for (int mode = 0; mode < 5; mode++)
        {
            if (value == modeNames[mode])
            {
                settings.mode = static_cast<PlayMode>(mode);
                return std::string();
            }
        }
        return "'" + value + "' is not a mode (two-players, computer, host, join or demo)";
    }
    if (name == "computer-level")
    {
        return ParseComputerLevel(value.c_str(), settings.computerLevel)
                   ? std::string()
                   : "'" + value + "' is not a computer level (easy, normal or hard)";
    }
    if (name == "join-address")
    {
        // Parsed only to check the value. The text itself is kept, so an address given without a
        // port is written back without one.
        std::string host;
        int port = defaultPort;
        if (!ParseHostAndPort(value.c_str(), host, port))
        {
            return "'" + value + "' is not HOST or HOST:PORT with a port from 1 to 65535";
        }
        settings.joinAddress = value;
        return std::string();
    }
    if (name == "host-port")
    {
        return ParsePort(value.c_str(), settings.hostPort)
                   ? std::string()
                   : "'" + value + "' is not a port (1 to 65535)";
    }
    if (name == "rounds")
    {
        return ParseRounds(value.c_str(), settings.rules.rounds)
                   ? std::string()
                   : "'" + value + "' is not a number of rounds (1, 3 or 5)";
    }
    if (name == "shots")
    {
        return ParseShots(value.c_str(), settings.rules.shots)
                   ? std::string()
                   : "'" + value + "' is not a number of shots (3 to 10, or unlimited)";
    }
    if (name == "sound")
    {
        return ParseSwitch(value, settings.sound) ? std::string()
                                                  : "'" + value + "' is not on or off";
    }
    if (name == "full-screen")
    {
        return ParseSwitch(value, settings.fullScreen) ? std::string()
                                                       : "'" + value + "' is not on or off";
    }
    return "unknown setting '" + name + "'";
}

void ReadSettings(const std::string& path, Settings& settings)
{
    std::ifstream file(path.c_str());
    if (!file)
    {
        return;
    }
    std::string text;
    int number = 0;
    while (std::getline(file, text))
    {
        number++;
        std::string fault;
        // A "#" cuts the line wherever it stands, even inside a value: "rounds = 3 # short" leaves
        // "rounds = 3".
        const std::size_t comment = text.find('#');
        const std::string line =
            TrimmedLine(comment == std::string::npos ? text : text.substr(0, comment));
        // The first "=" splits the line, so any later one belongs to the value.
        const std::size_t equals = line.find('=');
        // Measured on the raw line, comment included, and before the empty test: a comment of 257
        // characters is reported, one of 256 is skipped.
        if (text.size() > longestLine)
        {
            fault = "line too long";
        }
        else if (line.empty())
        {
            continue;
        }
        else if (equals == std::string::npos)
        {
            fault = "expected NAME = VALUE";
        }
        else
        {
            // Lines apply in file order, so when a name is repeated the last valid value stands.
            fault = Apply(TrimmedLine(line.substr(0, equals)), TrimmedLine(line.substr(equals + 1)),
                          settings);
        }
        if (!fault.empty())
        {
            std::fprintf(stderr, "zarnok: %s:%d: %s\n", path.c_str(), number, fault.c_str());
        }
    }
}

bool WriteSettings(const std::string& path, const Settings& settings)
{
    if (path.empty())
    {
        return false;
    }
    // Built from the settings alone, so comments added by hand are not carried over. An empty join
    // address gets no line.
    const std::string text =
        "# Zarnok's settings, written by the game; a line a setting.\n"
        "mode = " +
        std::string(modeNames[static_cast<int>(settings.mode)]) +
        "\ncomputer-level = " + ComputerLevelName(settings.computerLevel) +
        (settings.joinAddress.empty() ? std::string()
                                      : "\njoin-address = " + settings.joinAddress) +
        "\nhost-port = " + std::to_string(settings.hostPort) +
        "\nrounds = " + std::to_string(settings.rules.rounds) +
        "\nshots = " + ShotsName(settings.rules.shots) +
        "\nsound = " + (settings.sound ? "on" : "off") +
        "\nfull-screen = " + (settings.fullScreen ? "on" : "off") + "\n";
    return WriteConfigFile(path, text, "settings");
}
