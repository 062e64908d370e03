#pragma once
// The OpenAL (OpenAL Soft) back end. Two outputs:
// - Device: the system's default playback device; OpenAL mixes on its own thread.
// - Loopback: OpenAL Soft's ALC_SOFT_loopback device, which has no hardware behind it and
//   mixes only when asked: Advance renders exactly the frames of real time that passed into
//   LastMix() (interleaved stereo, 16-bit, 44.1 kHz), so runs without a sound card still go
//   through OpenAL's real sources, buffers and mixer.
// Voices are OpenAL sources relative to the listener at its position: sounds are not placed in
// space. Every call is made on the main thread.

#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace heft {

class OpenAlBackend : public AudioBackend {
public:
    enum class Output { Device, Loopback };
    static constexpr int kMixRate = 44100; // loopback frames per second

    // nullptr (after one log line) when OpenAL cannot open this output.
    static std::unique_ptr<OpenAlBackend> Open(Output output);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    int LoadClip(const AudioClip& clip) override;
    void Start(int voice, int clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetLoop(int voice, bool loop) override;
    bool IsPlaying(int voice) const override;
    float Gain(int voice) const override;
    double Position(int voice) const override;
    void SetPaused(bool paused) override;
    void Advance(double realSeconds) override;

    // Loopback: what the last Advance mixed, 2 values per frame; empty for a device.
    const std::vector<std::int16_t>& LastMix() const { return mix_; }

private:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render);
    bool CreateSources();
    ALint State(int voice) const;

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_; // set for the loopback output only
    bool loopback_;
    bool paused_ = false;
    std::array<ALuint, kVoiceCount> sources_{};
    std::vector<ALuint> buffers_; // by clip handle
    double pendingFrames_ = 0;    // loopback: fraction of a frame carried to the next Advance
    std::vector<std::int16_t> mix_;
};

} // namespace heft
