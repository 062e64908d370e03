#pragma once
// What the audio system needs from a sound device: clips uploaded once, and a fixed set of
// voices, each playing one clip at a gain, once or looping. The system decides which voice
// plays what; a back end only carries it out.
//
// Voices are numbered 0..kVoiceCount-1. A voice that reaches the end of a clip that does not
// loop stops by itself; its position then reads 0. Positions are in seconds into the clip.
//
// Two back ends: OpenAlBackend (a real device, or OpenAL Soft's loopback device that mixes
// into memory as the engine's clock advances) and NullAudioBackend (no device: the same
// voice states and positions, advancing with real time, and no sound).

#include "engine/audio/AudioClip.h"

#include <memory>

namespace heft {

class AudioBackend {
public:
    static constexpr int kVoiceCount = 32;

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // A handle for playing `clip` on voices; -1 (after a log line) when it cannot be uploaded.
    virtual int LoadClip(const AudioClip& clip) = 0;

    // Starts `clip` (a LoadClip handle) from its beginning on `voice`, replacing what it played.
    virtual void Start(int voice, int clip, float gain, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual float Gain(int voice) const = 0;
    virtual double Position(int voice) const = 0;

    // Holds every voice where it is (application paused) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Called once a frame with the real seconds that passed.
    virtual void Advance(double realSeconds) = 0;
};

// OpenAL on the default device, or the null back end when `headless` is set or no device opens;
// one log line says which.
std::unique_ptr<AudioBackend> OpenAudioBackend(bool headless);

} // namespace heft
