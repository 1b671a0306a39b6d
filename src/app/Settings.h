#pragma once

#include "ai/ComputerLevel.h"
#include "match/MatchRules.h"

#include <string>

// The ways to play the front door offers, as the settings file names the last one.
enum class PlayMode
{
    TwoPlayers,
    Computer,
    Host,
    Join,
    Demo
};

// What the game remembers between runs: the last way to play and what it was played with.
struct Settings
{
    PlayMode mode = PlayMode::TwoPlayers;
    ComputerLevel computerLevel = defaultComputerLevel;
    // HOST[:PORT] as the player last typed it; empty before the first join.
    std::string joinAddress;
    int hostPort;
    bool sound = true;
    bool fullScreen = false;
    // What the matches the menu starts are played by, unless the command line names rules.
    MatchRules rules;

    Settings();
};

// $XDG_CONFIG_HOME/zarnok/settings.conf, else ~/.config/zarnok/settings.conf.
std::string DefaultSettingsFile();
// One "name = value" a line, "#" to the end of a line a comment. A bad line is reported on stderr
// with the file and line, as the keys file's are, and leaves that setting as it was; a missing
// file is no fault.
void ReadSettings(const std::string& path, Settings& settings);
// The whole file anew, its folder made if need be. A file that cannot be written costs one line
// on stderr and nothing else.
bool WriteSettings(const std::string& path, const Settings& settings);
