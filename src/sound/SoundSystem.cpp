#include "sound/SoundSystem.h"

#include "assets/PrintableText.h"
#include "objects/Robot.h"
#include "sound/SoundFile.h"

#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct CueSound
{
    const char* fileName;
    int voices;
    float gain;
};

// In SoundCue's order. The voices are enough for the bullets of a busy match to be heard as a
// stream; the gains keep a full set of them below the hits and the defeats that matter more.
static const CueSound cueSounds[] = {
    {"shot.wav", 8, 0.45f},
    {"bounce.wav", 6, 0.4f},
    {"wallstop.wav", 6, 0.5f},
    {"hit.wav", 4, 0.8f},
    {"transport.wav", 4, 0.45f},
    // One for each rover: a rover's defeat is heard once however many bullets follow it.
    {"defeat.wav", 2, 1.0f},
    {"engine.wav", 0, 0.0f},
};
static_assert(sizeof(cueSounds) / sizeof(cueSounds[0]) == static_cast<size_t>(SoundCue::Count),
              "a file for every cue");

// The whole mix, below full scale: both rovers holding fire through the pods into each other,
// the heaviest stream of hits a match has, sums to about 1.8 at full level, and the device's
// limiter takes a few milliseconds to catch a peak, which meanwhile clips. At this level that
// stream stays below full scale and the limiter is left for what is heavier still.
static const float mixLevel = 0.5f;

static const char* const soundFolder = "data/";
// What OpenAL calls the device it falls back on when it finds no real one: it plays to nothing.
static const char* const nullDeviceName = "No Output";

// A sound can start only at the mix's next update, so short updates are asked for. OpenAL Soft 1.19
// keeps its configured period whatever is asked, 1024 frames (23 ms at 44.1 kHz).
static const ALCint mixUpdatesPerSecond = 100;

// The speed the keys stop at; the engine is at its loudest and highest there.
static const double engineFullSpeed = 3.0;
static const float engineGain = 0.5f;
static const float engineRestPitch = 0.6f;
static const float engineFullPitch = 1.25f;

// OpenAL's log and what ALSA prints while a device is looked for (a screenful when there is no
// sound card) would end up on the player's terminal. Each is kept quiet where it is printed, so
// that what anything else writes meanwhile still reaches stderr; a player who sets ALSOFT_LOGLEVEL
// asked to see all of it.
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

static ALCdevice* OpenDefaultDeviceQuietly()
{
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr)
    {
        return alcOpenDevice(nullptr);
    }
    // Read once, as the library starts up, which is on this first call.
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    // OpenAL loads the same libasound the game links, so it reports through this handler.
    snd_lib_error_set_handler(IgnoreAlsaError);
    ALCdevice* device = alcOpenDevice(nullptr);
    snd_lib_error_set_handler(nullptr);
    return device;
}

static bool IsRealDevice(ALCdevice* device)
{
    const char* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    return name == nullptr || std::strcmp(name, nullDeviceName) != 0;
}

SoundSystem::SoundSystem()
    : Device(nullptr), Context(nullptr), Buffers{}, Engines{}, Muted(false), Paused(false)
{
}

SoundSystem::~SoundSystem()
{
    Close();
}

bool SoundSystem::Open(const std::string& dataRoot, bool muted)
{
    Close();
    Muted = muted;
    Device = OpenDefaultDeviceQuietly();
    if (Device != nullptr && IsRealDevice(Device))
    {
        // Many sounds at once are limited in level, not clipped: clipping is what crackles.
        const bool limiter = alcIsExtensionPresent(Device, "ALC_SOFT_output_limiter") == ALC_TRUE;
        const ALCint attributes[] = {ALC_REFRESH, mixUpdatesPerSecond,
                                     limiter ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_TRUE, 0};
        Context = alcCreateContext(Device, attributes);
    }
    if (Context == nullptr || alcMakeContextCurrent(Context) != ALC_TRUE)
    {
        Close();
        std::fputs(noSoundDeviceLine, stderr);
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, Muted ? 0.0f : mixLevel);
    LoadSounds(dataRoot);
    CreateVoices();
    return true;
}

void SoundSystem::Close()
{
    if (Context != nullptr)
    {
        for (VoicePool& pool : Voices)
        {
            pool.Destroy();
        }
        for (ALuint& engine : Engines)
        {
            if (engine != 0)
            {
                alSourceStop(engine);
                alDeleteSources(1, &engine);
                engine = 0;
            }
        }
        for (ALuint& buffer : Buffers)
        {
            if (buffer != 0)
            {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context);
        Context = nullptr;
    }
    if (Device != nullptr)
    {
        alcCloseDevice(Device);
        Device = nullptr;
    }
    Held.clear();
    Paused = false;
}

void SoundSystem::LoadSounds(const std::string& dataRoot)
{
    const std::string folder = dataRoot.empty() ? soundFolder : dataRoot + "/" + soundFolder;
    for (int cue = 0; cue < static_cast<int>(SoundCue::Count); cue++)
    {
        const std::string path = folder + cueSounds[cue].fileName;
        SoundSamples sound;
        std::string problem;
        if (!ReadSoundFile(path, sound, problem))
        {
            std::fprintf(stderr, "zarnok: sound %s not loaded: %s\n", PrintableText(path).c_str(),
                         problem.c_str());
            continue;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(short)), sound.rate);
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteBuffers(1, &buffer);
            std::fprintf(stderr, "zarnok: sound %s not loaded: the mixer has no room for it\n",
                         path.c_str());
            continue;
        }
        Buffers[cue] = buffer;
    }
}

void SoundSystem::CreateVoices()
{
    for (int cue = 0; cue < static_cast<int>(SoundCue::Count); cue++)
    {
        if (Buffers[cue] != 0 && cueSounds[cue].voices > 0)
        {
            Voices[cue].Create(cueSounds[cue].voices, Buffers[cue], cueSounds[cue].gain);
        }
    }
    const ALuint engineBuffer = Buffers[static_cast<int>(SoundCue::Engine)];
    if (engineBuffer == 0)
    {
        return;
    }
    for (ALuint& engine : Engines)
    {
        alGetError();
        alGenSources(1, &engine);
        if (alGetError() != AL_NO_ERROR)
        {
            engine = 0;
            continue;
        }
        alSourcei(engine, AL_BUFFER, static_cast<ALint>(engineBuffer));
        alSourcei(engine, AL_LOOPING, AL_TRUE);
        SetDistanceFalloff(engine);
    }
}

void SoundSystem::Play(SoundCue cue, const Vector3& where)
{
    Voices[static_cast<int>(cue)].Play(static_cast<float>(where.x), static_cast<float>(where.y),
                                       static_cast<float>(where.z));
}

// Every hit on a defeated rover reports its defeat again; the explosion is heard once, and a
// later defeat of the same rover only once that one has died away.
void SoundSystem::PlayDefeat(int robot, const Vector3& where)
{
    const ALuint voice = Voices[static_cast<int>(SoundCue::Defeat)].Voice(robot);
    if (voice == 0)
    {
        return;
    }
    if (IsPlaying(voice))
    {
        return;
    }
    alSource3f(voice, AL_POSITION, static_cast<float>(where.x), static_cast<float>(where.y),
               static_cast<float>(where.z));
    alSourcePlay(voice);
}

void SoundSystem::Hear(const MatchEvents& events)
{
    if (Context == nullptr || Muted || Paused)
    {
        return;
    }
    for (const MatchEvent& event : events)
    {
        switch (event.kind)
        {
        case EventKind::Shot:
            Play(SoundCue::Shot, event.where);
            break;
        case EventKind::Bounce:
            Play(SoundCue::Bounce, event.where);
            break;
        case EventKind::WallStop:
            Play(SoundCue::WallStop, event.where);
            break;
        case EventKind::Hit:
            Play(SoundCue::Hit, event.where);
            break;
        case EventKind::Defeat:
            PlayDefeat(event.robot, event.where);
            break;
        case EventKind::Transport:
            // The bullet is heard going in at one pod and coming out at its partner.
            Play(SoundCue::Transport, event.where);
            Play(SoundCue::Transport, event.to);
            break;
        case EventKind::RobotStopped:
        case EventKind::BulletSpent:
        case EventKind::RobotGone:
            break;
        }
    }
}

void SoundSystem::FollowEngine(ALuint source, const Robot& robot)
{
    const bool running = !Muted && robot.IsAlive() && !robot.IsExploding();
    const double speed = running ? std::fabs(robot.GetSpeed()) : 0.0;
    const float share = static_cast<float>(speed < engineFullSpeed ? speed / engineFullSpeed : 1.0);
    const bool playing = IsPlaying(source);
    if (share <= 0.0f)
    {
        if (playing)
        {
            alSourcePause(source);
        }
        return;
    }
    const Vector3 where = robot.GetPosition();
    alSource3f(source, AL_POSITION, static_cast<float>(where.x), static_cast<float>(where.y),
               static_cast<float>(where.z));
    alSourcef(source, AL_GAIN, engineGain * share);
    alSourcef(source, AL_PITCH, engineRestPitch + (engineFullPitch - engineRestPitch) * share);
    if (!playing)
    {
        alSourcePlay(source);
    }
}

void SoundSystem::FollowEngines(const Robot& first, const Robot& second)
{
    // A pause holds the engines where they are.
    if (Context == nullptr || Paused)
    {
        return;
    }
    if (Engines[0] != 0)
    {
        FollowEngine(Engines[0], first);
    }
    if (Engines[1] != 0)
    {
        FollowEngine(Engines[1], second);
    }
}

void SoundSystem::PlaceListener(const Matrix4& arenaToEye)
{
    if (Context == nullptr)
    {
        return;
    }
    // The rows of the turn are the eye's axes in the arena's frame; for a rigid matrix its
    // inverse turns by them and the eye sits at minus the move turned back.
    const double* m = arenaToEye.m;
    const Vector3 right(m[0], m[4], m[8]);
    const Vector3 up(m[1], m[5], m[9]);
    const Vector3 back(m[2], m[6], m[10]);
    const Vector3 eye = (right * m[12] + up * m[13] + back * m[14]) * -1.0;
    const ALfloat orientation[6] = {static_cast<ALfloat>(-back.x), static_cast<ALfloat>(-back.y),
                                    static_cast<ALfloat>(-back.z), static_cast<ALfloat>(up.x),
                                    static_cast<ALfloat>(up.y),    static_cast<ALfloat>(up.z)};
    alListener3f(AL_POSITION, static_cast<ALfloat>(eye.x), static_cast<ALfloat>(eye.y),
                 static_cast<ALfloat>(eye.z));
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundSystem::SetMuted(bool muted)
{
    Muted = muted;
    if (Context == nullptr)
    {
        return;
    }
    alListenerf(AL_GAIN, muted ? 0.0f : mixLevel);
    if (muted)
    {
        // Nothing half-heard is left to come back when the sound is turned on again; the
        // engines start again on the next tick.
        for (VoicePool& pool : Voices)
        {
            pool.StopAll();
        }
        for (ALuint engine : Engines)
        {
            if (engine != 0)
            {
                alSourcePause(engine);
            }
        }
    }
}

// The voices that were playing are held where they are, not the device: a device paused and
// started again is not something every backend survives.
void SoundSystem::SetPaused(bool paused)
{
    if (Context == nullptr || paused == Paused)
    {
        return;
    }
    Paused = paused;
    if (!paused)
    {
        for (ALuint source : Held)
        {
            // One stopped meanwhile, by turning the sound off, stays stopped.
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED)
            {
                alSourcePlay(source);
            }
        }
        Held.clear();
        return;
    }
    Held.clear();
    for (VoicePool& pool : Voices)
    {
        pool.CollectPlaying(Held);
    }
    for (ALuint engine : Engines)
    {
        if (engine != 0 && IsPlaying(engine))
        {
            Held.push_back(engine);
        }
    }
    if (!Held.empty())
    {
        alSourcePausev(static_cast<ALsizei>(Held.size()), Held.data());
    }
}
