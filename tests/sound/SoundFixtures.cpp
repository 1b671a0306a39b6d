/*
 * Makes and reads back the sound files the sound tests work with. Sine files go through
 * libsndfile, so they are well formed in any format it writes, while WAV headers are put together
 * byte by byte so that they can claim sizes and rates no real file has. The readers return raw
 * bytes or a recorded mix split into its two channels.
 */
#include "sound/SoundFixtures.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>

bool WriteSineFile(const std::string& path, int format, int rate, int channels, long long frames)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        return false;
    }
    std::vector<float> block(static_cast<size_t>(channels) * 1024);
    // Frames go out in blocks of at most 1024: 30000 frames make 29 full blocks and a last one of
    // 304.
    for (long long done = 0; done < frames;)
    {
        const long long count = frames - done < 1024 ? frames - done : 1024;
        for (long long i = 0; i < count; i++)
        {
            // The phase comes from the frame's place in the whole file, so the sine runs on
            // unbroken from block to block.
            const double wave = std::sin(2.0 * M_PI * 440.0 * static_cast<double>(done + i) / rate);
            for (int c = 0; c < channels; c++)
            {
                block[static_cast<size_t>(i * channels + c)] =
                    static_cast<float>(wave * (c == 0 ? 0.5 : 0.25));
            }
        }
        if (sf_writef_float(file, block.data(), count) != count)
        {
            sf_close(file);
            return false;
        }
        done += count;
    }
    // Closing can still fail while finishing the file, so its result counts too.
    return sf_close(file) == 0;
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        // A file that cannot be opened gives the same empty string as an empty one.
        return bytes;
    }
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof(block), file)) > 0)
    {
        bytes.append(block, n);
    }
    std::fclose(file);
    return bytes;
}

static void PutLittle(std::string& out, unsigned int value, int bytes)
{
    for (int i = 0; i < bytes; i++)
    {
        // Lowest byte first: 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::string WavHeader(int rate, int channels, unsigned int dataBytes)
{
    std::string header = "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes. Unsigned addition wraps for
    // huge claims: 0xfffffff0 + 36 gives 20.
    PutLittle(header, dataBytes + 36u, 4);
    header += "WAVEfmt ";
    PutLittle(header, 16, 4);
    PutLittle(header, 1, 2);
    PutLittle(header, static_cast<unsigned int>(channels), 2);
    PutLittle(header, static_cast<unsigned int>(rate), 4);
    PutLittle(header, static_cast<unsigned int>(rate * channels * 2), 4);
    PutLittle(header, static_cast<unsigned int>(channels * 2), 2);
    PutLittle(header, 16, 2);
    header += "data";
    PutLittle(header, dataBytes, 4);
    return header;
}

bool ReadStereoMix(const std::string& path, StereoMix& mix)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        return false;
    }
    // The frame buffer holds two floats, so any other channel count must be turned away before
    // reading.
    const bool stereo = info.channels == 2;
    if (stereo)
    {
        mix.rate = info.samplerate;
        float frame[2];
        while (sf_readf_float(file, frame, 1) == 1)
        {
            mix.left.push_back(frame[0]);
            mix.right.push_back(frame[1]);
        }
    }
    sf_close(file);
    return stereo;
}
