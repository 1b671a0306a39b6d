#include "assets/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FileRead::Problem() const
{
    switch (fault)
    {
    case FileFault::None:
        return std::string();
    case FileFault::NotRegular:
        return std::string("it is ") + kind + ", not a regular file";
    case FileFault::TooLarge:
        return "too large";
    case FileFault::Missing:
    case FileFault::Unreadable:
        break;
    }
    return std::strerror(error);
}

static const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "a FIFO";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    return "a device";
}

static FileRead Failed(FileFault fault, int error)
{
    FileRead read;
    read.fault = fault;
    read.error = error;
    return read;
}

// Closes the descriptor on every way out.
class OpenFile
{
public:
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    ~OpenFile()
    {
        if (Descriptor >= 0)
        {
            close(Descriptor);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Get() const { return Descriptor; }

private:
    const int Descriptor;
};

FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::vector<char>& bytes)
{
    bytes.clear();
    // O_NONBLOCK: the open of a FIFO returns at once instead of waiting for a writer; what the
    // path names is then known from the open file itself, so nothing can be swapped in between.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
    {
        return Failed(errno == ENOENT ? FileFault::Missing : FileFault::Unreadable, errno);
    }
    struct stat status = {};
    if (fstat(file.Get(), &status) != 0)
    {
        return Failed(FileFault::Unreadable, errno);
    }
    if (!S_ISREG(status.st_mode))
    {
        FileRead read = Failed(FileFault::NotRegular, 0);
        read.kind = KindOf(status.st_mode);
        return read;
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
    {
        return Failed(FileFault::TooLarge, 0);
    }
    // One byte more than the limit, so a file that grew since it was measured is still caught.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t length = 0;
    while (length < bytes.size())
    {
        const ssize_t got = read(file.Get(), bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            const int error = errno;
            bytes.clear();
            return Failed(FileFault::Unreadable, error);
        }
        if (got == 0)
        {
            break;
        }
        length += static_cast<std::size_t>(got);
        if (length == bytes.size() && length <= maxBytes)
        {
            bytes.resize(std::min<std::uint64_t>(maxBytes + 1, length * 2));
        }
    }
    if (length > maxBytes)
    {
        bytes.clear();
        return Failed(FileFault::TooLarge, 0);
    }
    bytes.resize(length);
    return FileRead();
}
