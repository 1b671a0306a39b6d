/*
 * Plays positioned sounds through a fixed set of OpenAL sources that share one buffer and gain.
 * Create fills the list that the other methods work on; Play walks round it in turn, while Voice
 * picks from it by owner and leaves that turn alone. Both draw on the same sources, so Play can
 * restart a voice that Voice has handed out.
 */
#include "sound/VoicePool.h"

static const float fullLoudnessDistance = 60.0f;
static const float softestDistance = 240.0f;

void SetDistanceFalloff(ALuint source)
{
    alSourcef(source, AL_REFERENCE_DISTANCE, fullLoudnessDistance);
    alSourcef(source, AL_MAX_DISTANCE, softestDistance);
    // Under OpenAL's default clamped inverse model the gain at 240 and beyond is 60 / (60 + 1 *
    // (240 - 60)) = 0.25.
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

bool IsPlaying(ALuint source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

VoicePool::VoicePool() : Oldest(0) {}

VoicePool::~VoicePool()
{
    Destroy();
}

bool VoicePool::Create(int voices, ALuint buffer, float gain)
{
    Destroy();
    for (int i = 0; i < voices; i++)
    {
        // Clears any older error, so the check below judges only this source; on failure the
        // voices already made stay.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
        {
            break;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_GAIN, gain);
        SetDistanceFalloff(source);
        Sources.push_back(source);
    }
    return !Sources.empty();
}

void VoicePool::Destroy()
{
    StopAll();
    if (!Sources.empty())
    {
        alDeleteSources(static_cast<ALsizei>(Sources.size()), Sources.data());
    }
    Sources.clear();
    Oldest = 0;
}

void VoicePool::Play(float x, float y, float z)
{
    if (Sources.empty())
    {
        return;
    }
    // Voices are started in turn, so the next in turn is always the one started longest ago.
    const ALuint source = Sources[Oldest];
    Oldest = (Oldest + 1) % Sources.size();
    alSource3f(source, AL_POSITION, x, y, z);
    alSourcePlay(source);
}

ALuint VoicePool::Voice(int owner) const
{
    if (Sources.empty() || owner < 0)
    {
        return 0;
    }
    // Owners wrap round a smaller pool: with 4 voices, owners 1 and 5 share index 1.
    return Sources[static_cast<size_t>(owner) % Sources.size()];
}

void VoicePool::StopAll()
{
    for (ALuint source : Sources)
    {
        alSourceStop(source);
    }
}

void VoicePool::CollectPlaying(std::vector<ALuint>& playing) const
{
    for (ALuint source : Sources)
    {
        if (IsPlaying(source))
        {
            playing.push_back(source);
        }
    }
}
