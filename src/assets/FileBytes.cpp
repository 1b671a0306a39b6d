#include "assets/FileBytes.h"

#include "assets/FilePath.h"

#include <cstdio>
#include <sys/stat.h>

bool ReadFileBytes(const char* fileName, std::vector<char>& bytes)
{
    static const size_t minimumChunk = 64 * 1024;

    bytes.clear();
    std::FILE* file = std::fopen(LocalPath(fileName).c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }

    // The size is only a hint: a pipe has none, and a file may change while it is read. A
    // directory opens but has no bytes to give.
    struct stat status = {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))
    {
        std::fclose(file);
        return false;
    }
    const size_t expected = S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0;

    size_t used = 0;
    for (;;)
    {
        const size_t chunk = expected > used ? expected - used + 1 : minimumChunk;
        bytes.resize(used + chunk);
        const size_t got = std::fread(bytes.data() + used, 1, chunk, file);
        used += got;
        if (got < chunk)
        {
            break;
        }
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(used);
    return !readError;
}
