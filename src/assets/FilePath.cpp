/*
 * Rewrites data file names into local paths under one root shared by the whole program.
 */
#include "assets/FilePath.h"

static std::string dataRoot;

void SetDataRoot(const std::string& root)
{
    dataRoot = root;
}

std::string LocalPath(const char* fileName)
{
    std::string path(fileName);
    for (char& c : path)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    // With an empty root, the join below would turn a relative name into an absolute one.
    if (dataRoot.empty() || path.empty() || path[0] == '/')
    {
        return path;
    }
    return dataRoot + "/" + path;
}
