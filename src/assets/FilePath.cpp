#include "assets/FilePath.h"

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
    return path;
}
