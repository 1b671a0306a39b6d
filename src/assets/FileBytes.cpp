#include "assets/FileBytes.h"

#include "assets/FilePath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Large enough that reading costs one system call per quarter megabyte, small enough not to matter
// beside the game's own memory.
static const size_t readChunk = 256 * 1024;

FileBytes::FileBytes()
    : File(nullptr), Bytes(nullptr), BytesStart(0), BytesLength(0), FileSize(0), Position(0),
      Limit(UINT64_MAX), AtFileEnd(false), Failed(false)
{
}

FileBytes::~FileBytes()
{
    if (File != nullptr)
    {
        std::fclose(File);
    }
}

bool FileBytes::Open(const char* fileName)
{
    // Only regular files count: a pipe would block the open until a writer came, and a device
    // such as /dev/zero, named as a texture, would never end. Directories open but hold no bytes.
    const std::string path = LocalPath(fileName);
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return false;
    }
    File = std::fopen(path.c_str(), "rb");
    if (File == nullptr)
    {
        return false;
    }
    FileSize = static_cast<uint64_t>(status.st_size);
    Buffer.resize(readChunk);
    Bytes = Buffer.data();
    return true;
}

void FileBytes::OpenMemory(const char* bytes, size_t length)
{
    Bytes = bytes;
    BytesLength = length;
    FileSize = length;
    AtFileEnd = true;
}

void FileBytes::LimitTo(uint64_t bytes)
{
    Limit = bytes;
}

void FileBytes::Fill(size_t count)
{
    // Keep what is left of the window, then read on until it holds `count` bytes or the file ends.
    const size_t kept = Position - BytesStart < BytesLength
                            ? BytesLength - static_cast<size_t>(Position - BytesStart)
                            : 0;
    if (kept > 0)
    {
        std::memmove(Buffer.data(), Buffer.data() + (BytesLength - kept), kept);
    }
    BytesStart = Position;
    BytesLength = kept;
    if (Buffer.size() < std::max(count, readChunk))
    {
        Buffer.resize(std::max(count, readChunk));
    }
    Bytes = Buffer.data();
    while (BytesLength < count && !AtFileEnd)
    {
        const size_t wanted = Buffer.size() - BytesLength;
        const size_t got = std::fread(Buffer.data() + BytesLength, 1, wanted, File);
        BytesLength += got;
        if (got < wanted)
        {
            AtFileEnd = true;
            Failed = std::ferror(File) != 0;
        }
    }
}

size_t FileBytes::Read(void* out, size_t count)
{
    char* to = static_cast<char*>(out);
    size_t copied = 0;
    while (copied < count)
    {
        size_t available = 0;
        const char* from = Window(std::min(count - copied, readChunk), available);
        if (available == 0)
        {
            break;
        }
        const size_t step = std::min(available, count - copied);
        std::memcpy(to + copied, from, step);
        Advance(step);
        copied += step;
    }
    return copied;
}

void FileBytes::Seek(uint64_t offset)
{
    Position = offset;
    if (File == nullptr || (offset >= BytesStart && offset <= BytesStart + BytesLength))
    {
        return;
    }
    // Beyond the window: start a new one there. A seek past the end reads as the end.
    BytesStart = offset;
    BytesLength = 0;
    AtFileEnd = fseeko(File, static_cast<off_t>(offset), SEEK_SET) != 0;
}
