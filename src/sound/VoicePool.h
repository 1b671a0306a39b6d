#pragma once

#include <AL/al.h>

#include <cstddef>
#include <vector>

// A kind of sound's fixed share of the mixer's sources, all playing the same buffer. Many bullets
// at once ask for more voices than any mix can carry: the newest sound takes the voice that
// started longest ago, the one furthest into its decay, so the steal is never heard as a click
// and no kind can take the voices of another.
class VoicePool
{
public:
    VoicePool();
    ~VoicePool();

    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // As many of the voices as the mixer still has; false when it had none.
    bool Create(int voices, ALuint buffer, float gain);
    void Destroy();

    // Restarts the voice that started longest ago at the place.
    void Play(float x, float y, float z);
    // The voice kept for one owner, so an owner's sound is never cut by its own repeat.
    ALuint Voice(int owner) const;
    void StopAll();
    // Adds the voices now playing to the list.
    void CollectPlaying(std::vector<ALuint>& playing) const;

private:
    std::vector<ALuint> Sources;
    size_t Oldest;
};

bool IsPlaying(ALuint source);

// How far a sound carries, in arena units: full loudness out to about the camera's own distance
// from the field, then softer with distance, but never below a quarter of it, so no sound is lost.
void SetDistanceFalloff(ALuint source);
