#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// A data file read a window at a time, so a file of any size costs no more memory than the window
// its reader asks for. Bytes already in memory read through the same calls, for the tests and the
// fuzzers.
class FileBytes
{
public:
    FileBytes();
    ~FileBytes();

    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The name is mapped to a local path first. False when it names no regular file or the file
    // cannot be opened.
    bool Open(const char* fileName);
    void OpenMemory(const char* bytes, size_t length);
    // Everything past the first `bytes` of the file reads as its end.
    void LimitTo(uint64_t bytes);

    // The bytes from the position on: at least `count` of them, or all that are left when fewer
    // are. The pointer holds until the next call that reads or moves.
    // Inline: the readers ask for a window before every line and number.
    const char* Window(size_t count, size_t& available)
    {
        if (Position + count > BytesStart + BytesLength && File != nullptr && !AtFileEnd &&
            Position < Limit)
        {
            Fill(count);
        }
        const uint64_t end = BytesStart + BytesLength < Limit ? BytesStart + BytesLength : Limit;
        available = Position < end ? static_cast<size_t>(end - Position) : 0;
        const uint64_t at = Position - BytesStart;
        return Bytes + (at < BytesLength ? at : BytesLength);
    }
    // By no more than the last window held.
    void Advance(size_t count) { Position += count; }
    // Copies up to `count` bytes from the position on and moves past them; returns how many.
    size_t Read(void* out, size_t count);
    uint64_t Tell() const { return Position; }
    // The file's size when it was opened; it may change while it is read.
    uint64_t Size() const { return FileSize; }
    void Seek(uint64_t offset);
    // A read of the file failed (not merely reached its end).
    bool ReadFailed() const { return Failed; }

private:
    void Fill(size_t count);

    std::FILE* File;
    // In memory: the caller's bytes. From a file: Buffer, which holds the file's bytes from
    // BufferStart on.
    const char* Bytes;
    uint64_t BytesStart;
    size_t BytesLength;
    std::vector<char> Buffer;
    uint64_t FileSize;
    uint64_t Position;
    uint64_t Limit;
    bool AtFileEnd;
    bool Failed;
};
