#pragma once

#include <string>

// Data files name their folders with a backslash; only the file system needs to see '/'.
// A relative name is opened under the data root, the working directory unless one is set.
std::string LocalPath(const char* fileName);

// The folder that holds data/, chosen once at start-up; empty for the working directory.
void SetDataRoot(const std::string& root);
