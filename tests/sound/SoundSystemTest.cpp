#include "sound/SoundSystem.h"

#include "geometry/Bounds.h"
#include "objects/Robot.h"
#include "sound/SoundFixtures.h"
#include "support/TempFolder.h"
#include "support/ViewMatrices.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

const double openingPitch = 75.0;

// The arena's frame to the eye's, as the game's camera and the arena's place make it.
Matrix4 CameraView(double pitch, double yaw)
{
    return Multiply(Translation(0.0, -10.0, -70.0),
                    Multiply(RotationAboutX(pitch),
                             Multiply(RotationAboutY(yaw), Translation(0.0, -5.0, 0.0))));
}

MatchEvent Event(EventKind kind, const Vector3& where, const Vector3& to = Vector3(0, 5, 0),
                 int robot = 0)
{
    MatchEvent event = {kind, robot, 1, -1, -1, where, to};
    return event;
}

// A rover as the level has it, at rest.
Robot Rover(const Vector3& position, const Vector3& facing)
{
    return Robot(position, facing, 0.0, Bounds(-5.0, 5.0, -5.0, 5.0), 1.0, Vector3(0.0, 0.0, 0.0),
                 200, "Rover");
}

// How much the device has mixed into the file so far, in seconds. A scene waits on this clock,
// not on the wall's, so that its moments land where the file has them however late a busy
// machine runs the mixer.
double MixedSeconds()
{
    ALCdevice* const device = alcGetContextsDevice(alcGetCurrentContext());
    static const LPALCGETINTEGER64VSOFT getInteger64 =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT clock = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return static_cast<double>(clock) / 1e9;
}

void Wait(double seconds)
{
    const double until = MixedSeconds() + seconds;
    while (MixedSeconds() < until)
    {
        usleep(1000);
    }
}

std::string GameRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

double Energy(const std::vector<float>& channel, double from, double to, int rate)
{
    const size_t first = static_cast<size_t>(from * rate);
    const size_t last = std::min(channel.size(), static_cast<size_t>(to * rate));
    double sum = 0.0;
    for (size_t i = first; i < last; i++)
    {
        sum += static_cast<double>(channel[i]) * channel[i];
    }
    return sum;
}

double Energy(const StereoMix& mix, double from = 0.0, double to = 1e9)
{
    return Energy(mix.left, from, to, mix.rate) + Energy(mix.right, from, to, mix.rate);
}

// Where the mix rises out of silence, in seconds: each sample over the threshold after at least
// `quiet` seconds under it.
std::vector<double> Onsets(const StereoMix& mix, float threshold, double quiet)
{
    std::vector<double> onsets;
    size_t lastLoud = 0;
    bool any = false;
    for (size_t i = 0; i < mix.left.size(); i++)
    {
        if (std::fabs(mix.left[i]) > threshold || std::fabs(mix.right[i]) > threshold)
        {
            if (!any || static_cast<double>(i - lastLoud) / mix.rate > quiet)
            {
                onsets.push_back(static_cast<double>(i) / mix.rate);
            }
            lastLoud = i;
            any = true;
        }
    }
    return onsets;
}

// Sign changes of both channels mixed, per second: a sound played faster crosses more often.
double CrossingsPerSecond(const StereoMix& mix, double from, double to)
{
    int crossings = 0;
    const size_t first = static_cast<size_t>(from * mix.rate);
    const size_t last = std::min(mix.left.size(), static_cast<size_t>(to * mix.rate));
    for (size_t i = first + 1; i < last; i++)
    {
        const float a = mix.left[i - 1] + mix.right[i - 1];
        const float b = mix.left[i] + mix.right[i];
        crossings += (a < 0.0f) != (b < 0.0f);
    }
    return crossings / (static_cast<double>(last - first) / mix.rate);
}

typedef std::function<void(SoundSystem&)> Scene;

// OpenAL reads its configuration once a process, so each scene plays in a child of its own
// (gtest's death test, forked), through OpenAL's wave backend into a file that the test then reads.
class SoundHeard : public testing::Test
{
protected:
    void SetUp() override
    {
        // Forked, so the child writes where this test reads.
        GTEST_FLAG_SET(death_test_style, "fast");
        WavPath = Folder.Path("heard.wav");
        StartPath = Folder.Path("start.txt");
        ConfigPath = Folder.Write("alsoft.conf", "[general]\ndrivers=wave\nchannels=stereo\n"
                                                 "hrtf=false\n[wave]\nfile=" +
                                                     WavPath + "\n");
    }

    void TearDown() override { unlink(WavPath.c_str()); }

    // The scene played from the opening camera, and what stayed audible for `seconds` after.
    // Standard error must match `errors`: nothing, unless the test says otherwise.
    StereoMix Record(const Scene& scene, double seconds, bool muted = false,
                     const std::string& root = GameRoot(), const char* errors = "^$")
    {
        EXPECT_EXIT(PlayScene(scene, seconds, muted, root), testing::ExitedWithCode(0), errors);
        StereoMix mix;
        EXPECT_TRUE(ReadStereoMix(WavPath, mix)) << "no stereo WAV at " << WavPath;
        // The file starts when the device opens; the scene's time when it starts playing.
        const std::string start = ReadFileBytes(StartPath);
        const size_t skipped =
            std::min(mix.left.size(), static_cast<size_t>(std::atof(start.c_str()) * mix.rate));
        mix.left.erase(mix.left.begin(), mix.left.begin() + static_cast<long>(skipped));
        mix.right.erase(mix.right.begin(), mix.right.begin() + static_cast<long>(skipped));
        return mix;
    }

    void PlayScene(const Scene& scene, double seconds, bool muted, const std::string& root)
    {
        setenv("ALSOFT_CONF", ConfigPath.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        unsetenv("ALSOFT_LOGLEVEL");
        SoundSystem sound;
        if (!sound.Open(root, muted))
        {
            std::_Exit(3);
        }
        sound.PlaceListener(CameraView(openingPitch, 0.0));
        FILE* const start = std::fopen(StartPath.c_str(), "w");
        if (start == nullptr || std::fprintf(start, "%.6f\n", MixedSeconds()) < 0 ||
            std::fclose(start) != 0)
        {
            std::_Exit(4);
        }
        scene(sound);
        Wait(seconds);
        sound.Close();
        std::_Exit(0);
    }

    TempFolder Folder;
    std::string WavPath;
    std::string StartPath;
    std::string ConfigPath;
};

Scene HearOne(const MatchEvent& event)
{
    return [event](SoundSystem& sound) { sound.Hear(MatchEvents{event}); };
}

struct SideCase
{
    const char* name;
    Vector3 where;
    double yaw;
    bool leftLouder;
};

TEST_F(SoundHeard, AShotIsHeardOnItsSideOfTheCamera)
{
    const SideCase cases[] = {
        {"rover 1's gun from the opening camera", Vector3(-20, 5, 0), 0.0, true},
        {"rover 2's gun from the opening camera", Vector3(20, 5, 0), 0.0, false},
        {"rover 1's gun with the camera turned round", Vector3(-20, 5, 0), 180.0, false},
        {"rover 2's gun with the camera turned round", Vector3(20, 5, 0), 180.0, true},
    };
    for (const SideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MatchEvent shot = Event(EventKind::Shot, c.where);
        const double yaw = c.yaw;
        const StereoMix mix = Record(
            [shot, yaw](SoundSystem& sound)
            {
                sound.PlaceListener(CameraView(openingPitch, yaw));
                sound.Hear(MatchEvents{shot});
            },
            0.35);
        const double left = Energy(mix.left, 0, 1e9, mix.rate);
        const double right = Energy(mix.right, 0, 1e9, mix.rate);
        ASSERT_GT(left + right, 1.0);
        EXPECT_GT(c.leftLouder ? left / right : right / left, 2.0)
            << "left " << left << ", right " << right;
    }
}

struct KindCase
{
    EventKind kind;
    const char* name;
    bool heard;
};

TEST_F(SoundHeard, EachEventOfASoundIsHeardAndTheOthersAreNot)
{
    const KindCase cases[] = {
        {EventKind::Shot, "shot", true},
        {EventKind::Bounce, "bounce", true},
        {EventKind::WallStop, "wall stop", true},
        {EventKind::Hit, "hit", true},
        {EventKind::Defeat, "defeat", true},
        {EventKind::Transport, "transport", true},
        {EventKind::RobotStopped, "robot stopped", false},
        {EventKind::BulletSpent, "bullet spent", false},
        {EventKind::RobotGone, "robot gone", false},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StereoMix mix = Record(HearOne(Event(c.kind, Vector3(0, 5, 0))), 0.3);
        if (c.heard)
        {
            EXPECT_GT(Energy(mix), 1.0);
        }
        else
        {
            EXPECT_EQ(0.0, Energy(mix));
        }
    }
}

// Into a pod at the far left, out of its partner at the far right: heard on both sides, where a
// shot at the far left is heard on the left.
TEST_F(SoundHeard, ATransportIsHeardAtBothPods)
{
    const Vector3 leftPod(-55, 5, 25);
    const Vector3 rightPod(55, 5, -25);
    const StereoMix across = Record(HearOne(Event(EventKind::Transport, leftPod, rightPod)), 0.7);
    const StereoMix within = Record(HearOne(Event(EventKind::Transport, leftPod, leftPod)), 0.7);
    const double acrossBalance =
        Energy(across.left, 0, 1e9, across.rate) / Energy(across.right, 0, 1e9, across.rate);
    const double withinBalance =
        Energy(within.left, 0, 1e9, within.rate) / Energy(within.right, 0, 1e9, within.rate);
    EXPECT_GT(withinBalance, 2.0);
    EXPECT_NEAR(1.0, acrossBalance, 0.25);
}

TEST_F(SoundHeard, DistanceSoftensASoundWithoutLosingIt)
{
    const StereoMix near = Record(HearOne(Event(EventKind::Hit, Vector3(0, 5, 0))), 0.45);
    const StereoMix far = Record(HearOne(Event(EventKind::Hit, Vector3(0, 5, -600))), 0.45);
    EXPECT_LT(Energy(far), Energy(near) / 4.0);
    EXPECT_GT(Energy(far), Energy(near) / 40.0);
}

// Two shots as far apart as a dozen ticks: heard as far apart, within what a tick could move.
TEST_F(SoundHeard, SoundsAreAsFarApartAsTheirEvents)
{
    const MatchEvent shot = Event(EventKind::Shot, Vector3(0, 5, 0));
    const StereoMix mix = Record(
        [shot](SoundSystem& sound)
        {
            sound.Hear(MatchEvents{shot});
            Wait(0.312);
            sound.Hear(MatchEvents{shot});
        },
        0.3);
    const std::vector<double> onsets = Onsets(mix, 0.01f, 0.05);
    ASSERT_EQ(2u, onsets.size());
    EXPECT_NEAR(0.312, onsets[1] - onsets[0], 0.03);
}

struct EngineCase
{
    const char* name;
    double speed;
    bool exploding;
    bool heard;
};

TEST_F(SoundHeard, AnEngineIsHeardWhileItsRoverMoves)
{
    const EngineCase cases[] = {
        {"at rest", 0.0, false, false},
        {"full speed ahead", 3.0, false, true},
        {"full speed backward", -3.0, false, true},
        {"a crawl", 0.3, false, true},
        {"defeated at full speed", 3.0, true, false},
    };
    for (const EngineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EngineCase engine = c;
        const StereoMix mix = Record(
            [engine](SoundSystem& sound)
            {
                Robot first = Rover(Vector3(-25, 5, 0), Vector3(1, 0, 0));
                Robot second = Rover(Vector3(25, 5, 0), Vector3(-1, 0, 0));
                first.SetSpeed(engine.speed);
                first.SetExploding(engine.exploding);
                sound.FollowEngines(first, second);
            },
            0.4);
        if (c.heard)
        {
            EXPECT_GT(Energy(mix), 0.01);
            EXPECT_GT(Energy(mix.left, 0, 1e9, mix.rate), Energy(mix.right, 0, 1e9, mix.rate))
                << "rover 1's engine is on the left";
        }
        else
        {
            EXPECT_EQ(0.0, Energy(mix));
        }
    }
}

// Played faster, the loop crosses zero more often: its pitch rises with the speed, and so does its
// loudness.
TEST_F(SoundHeard, AnEnginesPitchAndLoudnessRiseWithSpeed)
{
    StereoMix mixes[2];
    const double speeds[2] = {1.0, 3.0};
    for (int i = 0; i < 2; i++)
    {
        const double speed = speeds[i];
        mixes[i] = Record(
            [speed](SoundSystem& sound)
            {
                Robot first = Rover(Vector3(0, 5, 0), Vector3(1, 0, 0));
                Robot second = Rover(Vector3(25, 5, 0), Vector3(-1, 0, 0));
                first.SetSpeed(speed);
                sound.FollowEngines(first, second);
            },
            0.6);
    }
    EXPECT_GT(CrossingsPerSecond(mixes[1], 0.1, 0.6),
              1.25 * CrossingsPerSecond(mixes[0], 0.1, 0.6));
    EXPECT_GT(Energy(mixes[1], 0.1, 0.6), 2.0 * Energy(mixes[0], 0.1, 0.6));
}

// Paused for half a second in the middle of an explosion: silence meanwhile, and the explosion
// goes on after it where it stopped.
TEST_F(SoundHeard, APauseHoldsTheMixAndItGoesOnWhereItStopped)
{
    const MatchEvent defeat = Event(EventKind::Defeat, Vector3(0, 5, 0));
    const StereoMix mix = Record(
        [defeat](SoundSystem& sound)
        {
            sound.Hear(MatchEvents{defeat});
            Wait(0.2);
            sound.SetPaused(true);
            Wait(0.5);
            sound.SetPaused(false);
            Wait(0.3);
        },
        0.0);
    EXPECT_GT(Energy(mix, 0.0, 0.2), 0.1);
    EXPECT_EQ(0.0, Energy(mix, 0.26, 0.66));
    EXPECT_GT(Energy(mix, 0.75, 0.95), 0.1);
}

TEST_F(SoundHeard, MutedHearsNothingUntilTurnedOnAgain)
{
    const MatchEvent defeat = Event(EventKind::Defeat, Vector3(0, 5, 0));
    const MatchEvent shot = Event(EventKind::Shot, Vector3(0, 5, 0));
    const StereoMix mix = Record(
        [defeat, shot](SoundSystem& sound)
        {
            Robot first = Rover(Vector3(-25, 5, 0), Vector3(1, 0, 0));
            Robot second = Rover(Vector3(25, 5, 0), Vector3(-1, 0, 0));
            first.SetSpeed(3.0);
            sound.FollowEngines(first, second);
            sound.Hear(MatchEvents{defeat, shot});
            Wait(0.4);
            sound.SetMuted(false);
            sound.Hear(MatchEvents{shot});
            Wait(0.4);
            // Turned off in the middle of an explosion: the rest of it is not heard.
            sound.Hear(MatchEvents{defeat});
            Wait(0.2);
            sound.SetMuted(true);
            sound.FollowEngines(first, second);
        },
        0.6, true);
    ASSERT_FALSE(mix.left.empty());
    EXPECT_EQ(0.0, Energy(mix, 0.0, 0.35));
    EXPECT_GT(Energy(mix, 0.4, 0.7), 0.1);
    EXPECT_GT(Energy(mix, 0.8, 1.0), 0.1);
    EXPECT_EQ(0.0, Energy(mix, 1.1, 1.5));
}

// Two hundred shots and bounces in one tick with a defeat among them: the mix never goes past
// full scale, where a real device would clip and crackle, and the defeat is still heard long after
// the bullets' short sounds have ended.
TEST_F(SoundHeard, ManySoundsAtOnceNeitherClipNorDropTheDefeat)
{
    const StereoMix mix = Record(
        [](SoundSystem& sound)
        {
            MatchEvents events;
            for (int i = 0; i < 200; i++)
            {
                events.push_back(Event(EventKind::Shot, Vector3(-10, 5, 0)));
                events.push_back(Event(EventKind::Bounce, Vector3(10, 5, 0)));
                if (i == 100)
                {
                    events.push_back(Event(EventKind::Defeat, Vector3(0, 5, 0), Vector3(), 1));
                }
                events.push_back(Event(EventKind::WallStop, Vector3(10, 5, 0)));
                events.push_back(Event(EventKind::Hit, Vector3(0, 5, 0)));
            }
            sound.Hear(events);
        },
        1.2);
    float peak = 0.0f;
    for (size_t i = 0; i < mix.left.size(); i++)
    {
        peak = std::max(peak, std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i])));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
    const std::vector<double> onsets = Onsets(mix, 0.01f, 0.05);
    ASSERT_FALSE(onsets.empty());

    EXPECT_GT(Energy(mix, onsets[0] + 0.6, onsets[0] + 1.1), 0.5) << "the defeat is gone";
}

TEST_F(SoundHeard, AFileThatCannotBeLoadedIsNamedAndTheRestPlays)
{
    TempFolder root;
    root.MakeFolder("data");
    root.Write("data/shot.wav", ReadFileBytes(GameRoot() + "/data/shot.wav"));
    root.Write("data/hit.wav", std::string(4096, 'x'));
    // The game's own way: the data folder in the working directory.
    char previous[PATH_MAX] = {};
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    ASSERT_EQ(0, chdir(root.Path("").c_str()));
    const char* const lines =
        "^zarnok: sound data/bounce.wav not loaded: No such file or directory\n"
        "zarnok: sound data/wallstop.wav not loaded: No such file or directory\n"
        "zarnok: sound data/hit.wav not loaded: not a WAV, FLAC or Ogg file\n"
        "zarnok: sound data/transport.wav not loaded: No such file or directory\n"
        "zarnok: sound data/defeat.wav not loaded: No such file or directory\n"
        "zarnok: sound data/engine.wav not loaded: No such file or directory\n$";
    const StereoMix mix = Record(
        [](SoundSystem& sound)
        {
            Robot first = Rover(Vector3(-25, 5, 0), Vector3(1, 0, 0));
            Robot second = Rover(Vector3(25, 5, 0), Vector3(-1, 0, 0));
            first.SetSpeed(3.0);
            sound.FollowEngines(first, second);
            sound.Hear(MatchEvents{Event(EventKind::Hit, Vector3(0, 5, 0)),
                                   Event(EventKind::Defeat, Vector3(0, 5, 0)),
                                   Event(EventKind::Shot, Vector3(0, 5, 0))});
        },
        0.3, false, "", lines);
    EXPECT_EQ(0, chdir(previous));
    EXPECT_GT(Energy(mix), 1.0);
}

// Without a device every call is a no-op; the exit status says what Open returned.
void PlayWithoutDevice()
{
    SoundSystem sound;
    const bool opened = sound.Open(GameRoot(), false);
    Robot first = Rover(Vector3(-25, 5, 0), Vector3(1, 0, 0));
    first.SetSpeed(3.0);
    sound.PlaceListener(CameraView(openingPitch, 0.0));
    sound.FollowEngines(first, first);
    sound.Hear(MatchEvents{Event(EventKind::Shot, Vector3(0, 5, 0))});
    sound.SetMuted(true);
    sound.SetMuted(false);
    std::_Exit(opened || sound.HasDevice() ? 1 : 0);
}

struct NoDeviceCase
{
    const char* name;
    const char* drivers;
    // An ALSA that finds no sound card, and says so at length.
    bool alsaWithoutCard;
};

TEST(SoundWithoutDevice, SaysSoInOneLineAndPlaysOnSilently)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const NoDeviceCase cases[] = {
        {"no driver at all", "none", false},
        {"only the driver that plays to nothing", "null", false},
        {"an ALSA without a card", "alsa", true},
    };
    for (const NoDeviceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                setenv("ALSOFT_DRIVERS", c.drivers, 1);
                setenv("ALSOFT_CONF", "/dev/null", 1);
                unsetenv("ALSOFT_LOGLEVEL");
                if (c.alsaWithoutCard)
                {
                    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
                }
                PlayWithoutDevice();
            },
            testing::ExitedWithCode(0), "^zarnok: no sound device; playing without sound\n$");
    }
}

// A player who asks for OpenAL's log gets it.
TEST(SoundWithoutDevice, KeepsThePlayersOwnLogLevel)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "none", 1);
            setenv("ALSOFT_LOGLEVEL", "3", 1);
            PlayWithoutDevice();
        },
        testing::ExitedWithCode(0),
        "AL lib: \\(II\\).*zarnok: no sound device; playing without sound\n$");
}

// What another thread writes to stderr while the device opens reaches it, each line whole and in
// order, and nothing ALSA says about the missing card does. The writer is running before the
// device starts to open and stops only after it opened, and the test sees that it wrote meanwhile.
TEST(SoundWithoutDevice, KeepsWhatAnotherThreadWritesMeanwhile)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto keptEveryLine = [](const std::string& err)
    {
        std::istringstream lines(err);
        std::string line;
        long expected = 1;
        long total = -1;
        long meanwhile = -1;
        bool noDevice = false;
        while (std::getline(lines, line))
        {
            long number = 0;
            if (std::sscanf(line.c_str(), "other thread %ld", &number) == 1 &&
                line == "other thread " + std::to_string(number) && number == expected)
            {
                expected++;
            }
            else if (std::sscanf(line.c_str(), "wrote %ld, %ld while the device opened", &total,
                                 &meanwhile) == 2)
            {
            }
            else if (line == "zarnok: no sound device; playing without sound" && !noDevice)
            {
                noDevice = true;
            }
            else
            {
                return false;
            }
        }
        // On a busy machine the writer may not be scheduled at all while the device opens; every
        // line it wrote is still held to being there, whole and in order.
        return noDevice && meanwhile >= 0 && total == expected - 1;
    };
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            setenv("ALSOFT_CONF", "/dev/null", 1);
            setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            std::atomic<bool> stop(false);
            std::atomic<long> written(0);
            std::thread writer(
                [&]()
                {
                    while (!stop)
                    {
                        const long number = written + 1;
                        std::fprintf(stderr, "other thread %ld\n", number);
                        written = number;
                    }
                });
            while (written == 0)
            {
                std::this_thread::yield();
            }
            const long before = written;
            SoundSystem sound;
            sound.Open(GameRoot(), false);
            const long meanwhile = written - before;
            stop = true;
            writer.join();
            std::fprintf(stderr, "wrote %ld, %ld while the device opened\n", written.load(),
                         meanwhile);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), testing::Truly(keptEveryLine));
}

} // namespace
