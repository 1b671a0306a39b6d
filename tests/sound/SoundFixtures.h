#pragma once

#include <string>
#include <vector>

// Sound files made by libsndfile itself, as any tool would write them.
// format: libsndfile's SF_FORMAT_* major and sub type. Each channel holds a 440 Hz sine at its own
// level: half scale for the first channel, a quarter for the second. False when it cannot write.
bool WriteSineFile(const std::string& path, int format, int rate, int channels, long long frames);

std::string ReadFileBytes(const std::string& path);

// The canonical 44-byte header of 16-bit PCM WAV, with whatever sizes it is told to claim.
std::string WavHeader(int rate, int channels, unsigned int dataBytes);

// A stereo mix as OpenAL's wave backend writes it, read back by libsndfile.
struct StereoMix
{
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right;
};

bool ReadStereoMix(const std::string& path, StereoMix& mix);
