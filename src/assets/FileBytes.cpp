#include "assets/FileBytes.h"

#include "assets/FilePath.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

bool ReadFileBytes(const char* fileName, std::vector<char>& bytes)
{
    static const size_t minimumChunk = 64 * 1024;

    bytes.clear();
    // Only regular files count: a pipe would block the open until a writer came, and a device
    // such as /dev/zero, named as a texture, would never end. Directories open but hold no bytes.
    const std::string path = LocalPath(fileName);
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    // The size is only a hint: the file may change while it is read.
    const size_t expected = static_cast<size_t>(status.st_size);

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
