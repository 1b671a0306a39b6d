#include "app/DataRoot.h"

#include "app/BuildInfo.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

static const char* const dataFolder = "data";

static bool HasDataFolder(const std::string& root)
{
    struct stat status = {};
    const std::string path = root.empty() ? dataFolder : root + "/" + dataFolder;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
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
