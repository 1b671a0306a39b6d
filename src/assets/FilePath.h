#pragma once

#include <string>

// Data files name their folders with a backslash; only the file system needs to see '/'.
std::string LocalPath(const char* fileName);
