#pragma once

#include <string>

// The game's own files in the player's configuration folder: keys.conf and settings.conf.

// $XDG_CONFIG_HOME/zarnok/NAME, else ~/.config/zarnok/NAME; empty when neither can be found.
std::string ConfigFilePath(const char* name);
// A line of such a file without the blanks around it.
std::string TrimmedLine(const std::string& text);
// The whole file anew, its folders made if need be, written beside it and moved over it so that a
// game killed meanwhile leaves the old one. A file that cannot be written costs one line on stderr
// that says what it holds.
bool WriteConfigFile(const std::string& path, const std::string& text, const char* what);
