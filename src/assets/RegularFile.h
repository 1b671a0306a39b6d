#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why one of the game's own files, or a file it reads whole, was not read.
enum class FileFault
{
    None,
    Missing,
    // A FIFO, a device, a socket or a folder: see FileRead::kind.
    NotRegular,
    TooLarge,
    // The open or a read failed otherwise: see FileRead::error.
    Unreadable
};

struct FileRead
{
    FileFault fault = FileFault::None;
    // What the path named when it was no regular file: "a FIFO", "a folder", "a device" or
    // "a socket".
    const char* kind = "";
    // errno of the open or read that failed.
    int error = 0;

    bool Read() const { return fault == FileFault::None; }
    // Why, in words, for the one line the reader's caller prints; a file too large is the
    // caller's to word, since only it knows what the limit is for.
    std::string Problem() const;
};

// Reads the whole of a regular file of at most maxBytes. Nothing else is read, and nothing waits:
// a FIFO without a writer, a device that never ends or a folder is refused before a byte of it
// is read, and so is a file larger than the limit.
FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::vector<char>& bytes);
