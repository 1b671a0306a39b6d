#pragma once

#include <vector>

// Reads a whole data file into memory, its name mapped to a local path first. False when the file
// cannot be opened or read; the file is closed either way.
bool ReadFileBytes(const char* fileName, std::vector<char>& bytes);
