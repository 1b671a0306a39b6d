#include "app/Settings.h"

#include "net/Connection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

static const char* const modeNames[] = {"two-players", "computer", "host", "join", "demo"};
static const std::size_t longestLine = 256;

Settings::Settings() : hostPort(defaultPort) {}

std::string DefaultSettingsFile()
{
    static const char* const relative = "zarnok/settings.conf";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] != '\0')
    {
        return std::string(config) + "/" + relative;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
    {
        return std::string();
    }
    return std::string(home) + "/.config/" + relative;
}

static std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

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
        const std::size_t comment = text.find('#');
        const std::string line =
            Trimmed(comment == std::string::npos ? text : text.substr(0, comment));
        const std::size_t equals = line.find('=');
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
            fault =
                Apply(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), settings);
        }
        if (!fault.empty())
        {
            std::fprintf(stderr, "zarnok: %s:%d: %s\n", path.c_str(), number, fault.c_str());
        }
    }
}

static bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        {
            return false;
        }
    }
    return true;
}

bool WriteSettings(const std::string& path, const Settings& settings)
{
    if (path.empty())
    {
        return false;
    }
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
    // Written whole beside it and moved over it, so a game killed meanwhile leaves the old file.
    const std::string fresh = path + ".new";
    std::FILE* file = MakeFolders(path) ? std::fopen(fresh.c_str(), "w") : nullptr;
    bool written = file != nullptr && std::fputs(text.c_str(), file) >= 0;
    written = file != nullptr && std::fclose(file) == 0 && written;
    written = written && std::rename(fresh.c_str(), path.c_str()) == 0;
    if (!written)
    {
        std::fprintf(stderr, "zarnok: %s: cannot write the settings: %s\n", path.c_str(),
                     std::strerror(errno));
        std::remove(fresh.c_str());
    }
    return written;
}
