#pragma once

#include "arena/MatchEvent.h"
#include "geometry/Matrix4.h"
#include "sound/VoicePool.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

class Robot;

// What the players hear of a match, each sound where it happened, heard from the camera.
enum class SoundCue
{
    Shot,
    Bounce,
    WallStop,
    Hit,
    Transport,
    Defeat,
    Engine,
    Count
};

const char* const noSoundDeviceLine = "zarnok: no sound device; playing without sound\n";

// The sound device, the game's sounds and the voices that play them. Without a device, or with a
// sound whose file could not be loaded, the game plays on: every call is then a quiet no-op for
// what is missing.
class SoundSystem
{
public:
    SoundSystem();
    ~SoundSystem();

    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Opens the default device and loads the sounds from data/ under dataRoot (the working
    // directory when empty). False, after the one line on stderr, when there is no device; a
    // file that cannot be loaded gets a line of its own and is left out.
    bool Open(const std::string& dataRoot, bool muted);
    void Close();
    bool HasDevice() const { return Context != nullptr; }

    // Starts the sound of each event of a tick at the event's place in the arena's frame.
    void Hear(const MatchEvents& events);
    // Keeps each rover's engine loop on it, its pitch and loudness following the rover's speed;
    // a rover at rest, or one defeated, makes no engine sound.
    void FollowEngines(const Robot& first, const Robot& second);
    // The listener stands at the camera and turns with it. The matrix takes the arena's frame to
    // the eye's, and must be a rigid turn and move, as the camera's is.
    void PlaceListener(const Matrix4& arenaToEye);

    void SetMuted(bool muted);
    bool IsMuted() const { return Muted; }
    // While time stands still the sounds do too, those halfway through included, and they go on
    // where they stopped.
    void SetPaused(bool paused);

private:
    void LoadSounds(const std::string& dataRoot);
    void CreateVoices();
    void Play(SoundCue cue, const Vector3& where);
    void PlayDefeat(int robot, const Vector3& where);
    void FollowEngine(ALuint source, const Robot& robot);

    ALCdevice* Device;
    ALCcontext* Context;
    // 0 for a sound whose file could not be loaded.
    ALuint Buffers[static_cast<int>(SoundCue::Count)];
    // The engines have sources of their own; the other cues share theirs out.
    VoicePool Voices[static_cast<int>(SoundCue::Count)];
    ALuint Engines[2];
    bool Muted;
    bool Paused;
    // What a pause holds, to go on with when it ends.
    std::vector<ALuint> Held;
};
