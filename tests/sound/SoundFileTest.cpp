#include "sound/SoundFile.h"
#include "sound/SoundFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

struct GoodFile
{
    const char* name;
    int format;
    int rate;
    int channels;
    long long frames;
};

// Each format the game takes, as libsndfile writes it; two channels are mixed down to one.
const GoodFile goodFiles[] = {
    {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 11025},
    {"float-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 24000},
    {"pcm24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 44100, 1, 30000},
    {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100},
    {"just-under-the-limit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 31900},
};

TEST(SoundFile, ReadsEachFormatMixedDownToOneChannel)
{
    TempFolder folder;
    for (const GoodFile& f : goodFiles)
    {
        SCOPED_TRACE(f.name);
        const std::string path = folder.Write(f.name, "");
        ASSERT_TRUE(WriteSineFile(path, f.format, f.rate, f.channels, f.frames));
        SoundSamples sound;
        std::string problem;
        ASSERT_TRUE(ReadSoundFile(path, sound, problem)) << problem;
        EXPECT_EQ(f.rate, sound.rate);
        EXPECT_EQ(static_cast<size_t>(f.frames), sound.samples.size());
        // The peak of the written levels' mean: half scale alone, three eighths for two channels.
        const double expectedPeak = f.channels == 1 ? 0.5 : 0.375;
        int peak = 0;
        for (short s : sound.samples)
        {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_NEAR(expectedPeak, peak / 32768.0, 0.03);
    }
}

// What a test makes of the file: its bytes, written to disk as they are.
struct HostileFile
{
    const char* name;
    std::string bytes;
    // Not refused but taken, at most the longest sound the game plays.
    bool mayLoad;
};

std::string Noise(size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(length, '\0');
    for (char& c : bytes)
    {
        c = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

std::string Sine(const TempFolder& folder, int format, int rate, long long frames)
{
    const std::string path = folder.Path("made.tmp");
    EXPECT_TRUE(WriteSineFile(path, format, rate, 1, frames));
    const std::string bytes = ReadFileBytes(path);
    unlink(path.c_str());
    return bytes;
}

TEST(SoundFile, RefusesHostileFilesWithAReason)
{
    TempFolder folder;
    const std::string wav = Sine(folder, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 22050);
    const std::string flac = Sine(folder, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 22050);
    const std::string ogg = Sine(folder, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 22050);
    const std::string tooLong = Sine(folder, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 40000);
    const HostileFile files[] = {
        {"empty.wav", "", false},
        {"noise.wav", Noise(65536, 1), false},
        {"noise-after-wav-header.wav", wav.substr(0, 12) + Noise(65536, 2), false},
        {"noise-after-flac-marker.flac", "fLaC" + Noise(65536, 3), false},
        {"noise-after-ogg-page.ogg", ogg.substr(0, 58) + Noise(65536, 4), false},
        {"header-cut-short.wav", wav.substr(0, 30), false},
        {"flac-cut-in-its-header.flac", flac.substr(0, 20), false},
        {"data-cut-short.wav", wav.substr(0, wav.size() / 2), true},
        {"flac-cut-short.flac", flac.substr(0, flac.size() / 2), true},
        {"ogg-cut-short.ogg", ogg.substr(0, ogg.size() / 2), true},
        {"five-seconds.wav", tooLong, false},
        // A header claiming hours in front of a few samples: at most those samples are taken.
        {"claims-hours.wav", WavHeader(8000, 1, 0xfffffff0u) + wav.substr(44, 8000), true},
        // A minute of samples that all fit within the file limit, at 8000 a second.
        {"a-minute-at-8000.wav", WavHeader(8000, 1, 960000) + std::string(960000, '\0'), false},
        {"five-channels.wav", WavHeader(22050, 5, 22050 * 10) + std::string(22050 * 10, '\0'),
         false},
        {"rate-of-one.wav", WavHeader(1, 1, 2) + std::string(2, '\0'), false},
        {"rate-of-four-billion.wav", WavHeader(-2, 1, 200) + std::string(200, '\0'), false},
        {"no-samples.wav", WavHeader(22050, 1, 0), false},
        {"a-mp3-is-not-a-game-format.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10) + Noise(4096, 5),
         false},
    };
    for (const HostileFile& f : files)
    {
        SCOPED_TRACE(f.name);
        const std::string path = folder.Write(f.name, f.bytes);
        SoundSamples sound;
        std::string problem;
        const bool loaded = ReadSoundFile(path, sound, problem);
        if (loaded)
        {
            EXPECT_TRUE(f.mayLoad) << "taken, " << sound.samples.size() << " samples";
            EXPECT_LE(sound.samples.size(), maxSoundSeconds * sound.rate);
        }
        else
        {
            EXPECT_FALSE(problem.empty());
        }
    }
}

// The file's size is all that is looked at: nothing of the 64 GiB is read, nothing held.
TEST(SoundFile, RefusesASparseFileOfGigabytesFromItsSize)
{
    TempFolder folder;
    const unsigned long long size = 64ull << 30;
    const std::string path = folder.Write("sparse.wav", WavHeader(44100, 1, 0xffffffffu));
    ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(size))) << "no sparse file here";
    SoundSamples sound;
    std::string problem;
    EXPECT_FALSE(ReadSoundFile(path, sound, problem));
    EXPECT_EQ("larger than any sound the game plays", problem);
    EXPECT_TRUE(sound.samples.empty());
}

// A FIFO with no writer would block an open that waits for one, and with it the sound's thread:
// it is refused at once, as a folder and a device are.
TEST(SoundFile, RefusesWhatIsNoFile)
{
    TempFolder folder;
    const std::string fifo = folder.Path("shot.wav");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const struct
    {
        std::string path;
        const char* problem;
    } cases[] = {
        {folder.Path("missing.wav"), "No such file or directory"},
        {"/", "it is a folder, not a regular file"},
        {fifo, "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
    };
    for (const auto& c : cases)
    {
        SoundSamples sound;
        std::string problem;
        EXPECT_FALSE(ReadSoundFile(c.path, sound, problem)) << c.path;
        EXPECT_EQ(c.problem, problem) << c.path;
    }
    std::remove(fifo.c_str());
}

// Every input that once broke the loader, or hung it, and every fuzzing seed: the seeds are sounds
// the game takes, the rest is refused or bounded like any hostile file.
TEST(SoundFile, FuzzingSeedsLoadAndRegressionsStayBounded)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    const std::filesystem::path base = root != nullptr ? root : ".";
    const std::filesystem::path folders[] = {base / "fuzz/corpus/sound_file_fuzzer",
                                             base / "tests/assets/regressions/sound_file_fuzzer"};
    int seen = 0;
    for (int f = 0; f < 2; f++)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folders[f]))
        {
            SCOPED_TRACE(entry.path().string());
            SoundSamples sound;
            std::string problem;
            const bool loaded = ReadSoundFile(entry.path().string(), sound, problem);
            if (f == 0)
            {
                EXPECT_TRUE(loaded) << problem;
            }
            EXPECT_LE(sound.samples.size(), maxSoundSeconds * sound.rate);
            seen++;
        }
    }
    EXPECT_GT(seen, 2) << "no inputs found; is ZARNOK_ROOT set?";
}

// The game's own sounds: one channel, well inside the limit, and the engine a seamless loop.
TEST(SoundFile, ShippedSoundsLoad)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    const std::string data = std::string(root != nullptr ? root : ".") + "/data/";
    const char* const names[] = {"shot.wav",      "bounce.wav", "wallstop.wav", "hit.wav",
                                 "transport.wav", "defeat.wav", "engine.wav"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        SoundSamples sound;
        std::string problem;
        ASSERT_TRUE(ReadSoundFile(data + name, sound, problem)) << problem;
        EXPECT_LT(sound.samples.size(), 2.0 * sound.rate);
    }
    SoundSamples engine;
    std::string problem;
    ASSERT_TRUE(ReadSoundFile(data + "engine.wav", engine, problem));
    int largestStep = 0;
    for (size_t i = 1; i < engine.samples.size(); i++)
    {
        largestStep = std::max(largestStep, std::abs(engine.samples[i] - engine.samples[i - 1]));
    }
    const int wrapStep = std::abs(engine.samples.front() - engine.samples.back());
    EXPECT_LE(wrapStep, largestStep) << "the loop jumps where it starts again";
}

} // namespace
