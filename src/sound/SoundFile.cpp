#include "sound/SoundFile.h"

#include "assets/RegularFile.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The decoder reads the bytes in memory through these, so a file is looked at only as far as the
// bytes read from it, and the fuzzer's bytes take the same path as a file's.
struct MemoryFile
{
    const unsigned char* bytes;
    sf_count_t length;
    sf_count_t position;
};

static sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->length;
}

static sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile* file = static_cast<MemoryFile*>(user);
    sf_count_t from = 0;
    if (whence == SEEK_CUR)
    {
        from = file->position;
    }
    else if (whence == SEEK_END)
    {
        from = file->length;
    }
    // Kept within the bytes, so no sum of offsets a header asks for can overflow.
    if (offset < -from || offset > file->length - from)
    {
        return -1;
    }
    file->position = from + offset;
    return file->position;
}

static sf_count_t MemoryRead(void* out, sf_count_t count, void* user)
{
    MemoryFile* file = static_cast<MemoryFile*>(user);
    const sf_count_t left = file->length - file->position;
    const sf_count_t taken = count < left ? count : left;
    if (taken <= 0)
    {
        return 0;
    }
    std::memcpy(out, file->bytes + file->position, static_cast<size_t>(taken));
    file->position += taken;
    return taken;
}

static sf_count_t MemoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

static sf_count_t MemoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

static bool StartsWith(const unsigned char* bytes, size_t length, size_t at, const char* text)
{
    const size_t n = std::strlen(text);
    return length >= at + n && std::memcmp(bytes + at, text, n) == 0;
}

// Only the formats the game ships in are handed to the decoder, so the many others it knows,
// each a header parser of its own, never see outside bytes. Not RF64 either, WAV's 64-bit form,
// which no sound of a few seconds needs: its parser spins for minutes on some headers.
static bool IsGameFormat(const unsigned char* bytes, size_t length)
{
    const bool riff = StartsWith(bytes, length, 0, "RIFF") || StartsWith(bytes, length, 0, "RIFX");
    return (riff && StartsWith(bytes, length, 8, "WAVE")) || StartsWith(bytes, length, 0, "fLaC") ||
           StartsWith(bytes, length, 0, "OggS");
}

static uint32_t ChunkSize(const unsigned char* at, bool bigEndian)
{
    if (bigEndian)
    {
        return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
    }
    return uint32_t(at[3]) << 24 | uint32_t(at[2]) << 16 | uint32_t(at[1]) << 8 | at[0];
}

// The decoder trusts a WAV file's chunk sizes: a chunk that claims more bytes than the file holds
// sends its parser round for minutes (a LIST chunk of a gigabyte in a file of 200 bytes). Only the
// chunk sizes are read here, none of the sound. Every chunk must fit in the file but the samples'
// own, which a file cut short leaves short, and which the decoder reads only as far as it goes.
static bool WavChunksFit(const unsigned char* bytes, size_t length)
{
    const bool bigEndian = bytes[3] == 'X';
    size_t at = 12;
    while (at + 8 <= length)
    {
        const uint32_t size = ChunkSize(bytes + at + 4, bigEndian);
        if (size > length - at - 8)
        {
            return std::memcmp(bytes + at, "data", 4) == 0;
        }
        // Chunks start on even offsets.
        at += 8 + size + (size & 1);
    }
    return true;
}

static bool IsGameContainer(int format)
{
    switch (format & SF_FORMAT_TYPEMASK)
    {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_FLAC:
    case SF_FORMAT_OGG:
        return true;
    default:
        return false;
    }
}

static bool CheckHeader(const SF_INFO& info, std::string& problem)
{
    char text[96];
    if (!IsGameContainer(info.format))
    {
        problem = "not a WAV, FLAC or Ogg file";
        return false;
    }
    if (info.channels < 1 || info.channels > maxSoundChannels)
    {
        std::snprintf(text, sizeof(text), "%d channels, at most %d are played", info.channels,
                      maxSoundChannels);
        problem = text;
        return false;
    }
    if (info.samplerate < minSoundRate || info.samplerate > maxSoundRate)
    {
        std::snprintf(text, sizeof(text), "sample rate %d Hz is outside %d to %d", info.samplerate,
                      minSoundRate, maxSoundRate);
        problem = text;
        return false;
    }
    if (info.frames <= 0)
    {
        problem = "no samples";
        return false;
    }
    if (static_cast<double>(info.frames) > maxSoundSeconds * info.samplerate)
    {
        std::snprintf(text, sizeof(text), "longer than %g seconds", maxSoundSeconds);
        problem = text;
        return false;
    }
    return true;
}

// Frames are read a block at a time as floats, the one form every format decodes to at its own
// scale, and their channels averaged into one.
static bool ReadFrames(SNDFILE* file, const SF_INFO& info, SoundSamples& sound)
{
    static const int blockFrames = 1024;
    float block[blockFrames * maxSoundChannels];
    sound.rate = info.samplerate;
    sound.samples.clear();
    sound.samples.reserve(static_cast<size_t>(info.frames));
    sf_count_t left = info.frames;
    while (left > 0)
    {
        const sf_count_t wanted = left < blockFrames ? left : blockFrames;
        const sf_count_t got = sf_readf_float(file, block, wanted);
        if (got <= 0)
        {
            break;
        }
        for (sf_count_t frame = 0; frame < got; frame++)
        {
            float sum = 0.0f;
            for (int channel = 0; channel < info.channels; channel++)
            {
                sum += block[frame * info.channels + channel];
            }
            // A float file may go past full scale, or hold no number at all.
            const float mean = sum / static_cast<float>(info.channels);
            const float clamped = std::isnan(mean) ? 0.0f : std::fmin(1.0f, std::fmax(-1.0f, mean));
            sound.samples.push_back(static_cast<short>(std::lrint(clamped * 32767.0f)));
        }
        left -= got;
    }
    return !sound.samples.empty();
}

bool DecodeSound(const unsigned char* bytes, size_t length, SoundSamples& sound,
                 std::string& problem)
{
    if (length > maxSoundFileBytes)
    {
        problem = "larger than any sound the game plays";
        return false;
    }
    if (!IsGameFormat(bytes, length))
    {
        problem = "not a WAV, FLAC or Ogg file";
        return false;
    }
    if (StartsWith(bytes, length, 8, "WAVE") && !WavChunksFit(bytes, length))
    {
        problem = "a chunk is longer than the file";
        return false;
    }
    SF_VIRTUAL_IO io = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile memory = {bytes, static_cast<sf_count_t>(length), 0};
    SF_INFO info = {};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (file == nullptr)
    {
        problem = sf_strerror(nullptr);
        return false;
    }
    bool read = CheckHeader(info, problem);
    if (read)
    {
        read = ReadFrames(file, info, sound);
        if (!read)
        {
            problem = "no samples could be decoded";
        }
    }
    sf_close(file);
    return read;
}

bool ReadSoundFile(const std::string& path, SoundSamples& sound, std::string& problem)
{
    std::vector<char> bytes;
    const FileRead read = ReadRegularFile(path, maxSoundFileBytes, bytes);
    if (!read.Read())
    {
        problem = read.fault == FileFault::TooLarge ? "larger than any sound the game plays"
                                                    : read.Problem();
        return false;
    }
    return DecodeSound(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sound,
                       problem);
}
