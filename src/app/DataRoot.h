#pragma once

#include <string>

// Where the game's data/ folder is: the working directory when its data/ holds the arena (returned
// as the empty string), else the installed one beside the running executable. When neither exists
// the working directory is returned all the same, and the first model read reports what is missing.
std::string FindDataRoot();
