#pragma once
// The back end without a device (headless runs, or no device could be opened): it keeps every
// voice's state as a device would (playing, gain, loop, position advancing with real time,
// stopping at the end of a clip that does not loop) and makes no sound.

#include "engine/audio/AudioBackend.h"

#include <array>
#include <vector>

namespace heft {

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    int LoadClip(const AudioClip& clip) override;
    void Start(int voice, int clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetLoop(int voice, bool loop) override;
    bool IsPlaying(int voice) const override;
    float Gain(int voice) const override;
    double Position(int voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double realSeconds) override;

private:
    struct Voice {
        double length = 0;   // seconds of the clip playing
        double position = 0; // seconds into it
        float gain = 1;
        bool loop = false;
        bool playing = false;
    };
    std::vector<double> clipLengths_; // seconds, by clip handle
    std::array<Voice, kVoiceCount> voices_{};
    bool paused_ = false;
};

} // namespace heft
