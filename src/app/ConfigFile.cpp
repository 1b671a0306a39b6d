/*
 * Builds configuration paths from the environment, trims single lines, and replaces a file through
 * a chain of steps in which the first failure decides the result.
 */
#include "app/ConfigFile.h"

#include "assets/PrintableText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

std::string ConfigFilePath(const char* name)
{
    const std::string relative = std::string("zarnok/") + name;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable set to nothing counts as unset.
    if (config != nullptr && config[0] != '\0')
    {
        return std::string(config) + "/" + relative;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
    {
        return std::string();
    }
    return std::string(home) + "/.config/" + relative;
}

std::string TrimmedLine(const std::string& text)
{
    // A blank line stops here, so npos never reaches substr; the \r goes too, for files with CRLF
    // endings.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

static bool MakeFolders(const std::string& path)
{
    // Starting at 1 skips the root's slash: /a/b/c.conf makes /a, then /a/b, and never the file's
    // own name.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        if (mkdir(path.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST)
        {
            return false;
        }
    }
    return true;
}

bool WriteConfigFile(const std::string& path, const std::string& text, const char* what)
{
    const std::string fresh = path + ".new";
    std::FILE* file = !path.empty() && MakeFolders(path) ? std::fopen(fresh.c_str(), "w") : nullptr;
    bool written = file != nullptr && std::fputs(text.c_str(), file) >= 0;
    // Closed even after a failed write; buffered text may fail only here, so the rename waits for
    // it.
    written = file != nullptr && std::fclose(file) == 0 && written;
    written = written && std::rename(fresh.c_str(), path.c_str()) == 0;
    if (!written)
    {
        std::fprintf(stderr, "zarnok: %s: cannot write the %s: %s\n", PrintableText(path).c_str(),
                     what, std::strerror(errno));
        std::remove(fresh.c_str());
    }
    return written;
}
