#include "sound/SoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SoundSamples sound;
    std::string problem;
    if (!DecodeSound(data, size, sound, problem))
    {
        // Every refusal says why, for the line that names the file.
        if (problem.empty())
        {
            __builtin_trap();
        }
        return 0;
    }
    // What was taken is what the mixer can play: a rate it takes, and no more than the longest
    // sound the game plays.
    if (sound.rate < minSoundRate || sound.rate > maxSoundRate || sound.samples.empty() ||
        sound.samples.size() > maxSoundSeconds * sound.rate)
    {
        __builtin_trap();
    }
    return 0;
}
