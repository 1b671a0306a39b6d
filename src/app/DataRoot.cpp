#include "app/DataRoot.h"

#include "app/BuildInfo.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// A data/ folder counts as the game's only when it holds the arena: a folder that merely shares the
// name, as many a working directory has, must not hide the installed data.
static const char* const dataMarker = "data/arena.dxf";

static bool HasDataFolder(const std::string& root)
{
    struct stat status = {};
    const std::string path = root.empty() ? dataMarker : root + "/" + dataMarker;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The folder of the running executable, wherever the installed tree was moved or unpacked.
static std::string ExecutableFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
    {
        return std::string();
    }
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

std::string FindDataRoot()
{
    if (HasDataFolder(std::string()))
    {
        return std::string();
    }
    const std::string folder = ExecutableFolder();
    if (folder.empty())
    {
        return std::string();
    }
    const std::string installed = folder + "/" + installedDataRoot;
    return HasDataFolder(installed) ? installed : std::string();
}
