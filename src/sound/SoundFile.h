#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A sound as the mixer takes it: one channel of 16-bit samples at the file's own rate. One
// channel, because only a mono sound can be placed in the arena.
struct SoundSamples
{
    int rate = 0;
    std::vector<short> samples;
};

// The game's sounds last a second or two. A file is outside input: one that says it lasts longer
// than this is refused from its header, before a sample is decoded.
const double maxSoundSeconds = 4.0;
// Far more than four seconds of any sound worth keeping takes, so a file of any size, a sparse
// one of gigabytes included, costs no more than this to look at.
const size_t maxSoundFileBytes = 2 * 1024 * 1024;
const int minSoundRate = 8000;
const int maxSoundRate = 96000;
const int maxSoundChannels = 2;

// WAV, FLAC or Ogg bytes decoded and mixed down to one channel. False for anything else, with
// why in `problem`, for the one line the game prints about the file.
bool DecodeSound(const unsigned char* bytes, size_t length, SoundSamples& sound,
                 std::string& problem);
bool ReadSoundFile(const std::string& path, SoundSamples& sound, std::string& problem);
