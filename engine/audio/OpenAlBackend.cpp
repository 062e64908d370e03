/*
 * Plays each voice on its own OpenAL source, through a real device or a loopback device that mixes
 * only when asked. Open makes the device, the context and the sources in that order and undoes the
 * earlier steps when a later one fails. Clip handles index buffers_ and voices index sources_. The
 * al calls act on the current context, which Open sets. Advance does work only for loopback, where
 * it pulls the mixed frames.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <cmath>

namespace heft {

namespace {

constexpr double kMixReserveSeconds = 0.25; // longer than any frame: steady play never grows the mix buffer

ALCdevice* OpenLoopbackDevice(LPALCRENDERSAMPLESSOFT& render) {
    // The query and the function lookups use a null device because the function that opens the
    // device is itself part of the extension.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("audio: OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Opening and rendering are both required; the format query is optional, and without it the
    // check below is skipped.
    ALCdevice* device = open && render ? open(nullptr) : nullptr;
    if (!device) {
        Log::Error("audio: could not open OpenAL's loopback device");
        return nullptr;
    }
    if (supported && !supported(device, OpenAlBackend::kMixRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        Log::Error("audio: OpenAL's loopback device cannot mix 16-bit stereo at {} Hz",
                   OpenAlBackend::kMixRate);
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Output output) {
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // render stays null for a real device. That marks the mode from here on: it selects the
    // context attributes and sets loopback_.
    ALCdevice* device = output == Output::Loopback ? OpenLoopbackDevice(render) : alcOpenDevice(nullptr);
    if (!device) {
        // The loopback path has already logged its own reason.
        if (output == Output::Device) Log::Info("audio: no sound device could be opened");
        return nullptr;
    }
    // Pairs of attribute and value, ended by a single 0.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         kMixRate,
                                         0};
    ALCcontext* context = alcCreateContext(device, render ? loopbackAttributes : nullptr);
    // On failure the context goes before the device it belongs to.
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Error("audio: could not create an OpenAL context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The object owns the device and context from here, so if CreateSources fails its destructor
    // frees them.
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, render));
    if (!backend->CreateSources()) return nullptr;
    return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
    : device_(device), context_(context), render_(render), loopback_(render != nullptr) {
    // Times 2 because each frame holds a left and a right sample.
    if (loopback_) mix_.reserve(static_cast<std::size_t>(kMixRate * kMixReserveSeconds) * 2);
}

OpenAlBackend::~OpenAlBackend() {
    // Deleting sources and buffers needs this context current. Sources go first, since OpenAL
    // refuses to delete a buffer still attached to one; the context is then made non-current
    // before it is destroyed.
    alcMakeContextCurrent(context_);
    for (const ALuint source : sources_)
        if (source) alDeleteSources(1, &source);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlBackend::CreateSources() {
    // Clears any earlier error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(kVoiceCount, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: OpenAL could not make {} sources", kVoiceCount);
        // Zero marks "no source", which the destructor skips.
        sources_.fill(0);
        return false;
    }
    for (const ALuint source : sources_) {
        // A position of zero relative to the listener keeps mono clips centred and free of
        // distance loss wherever the listener is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    return true;
}

int OpenAlBackend::LoadClip(const AudioClip& clip) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes, two per 16-bit sample: 1000 samples give 2000.
    alBufferData(buffer, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * 2),
                 clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: OpenAL refused the clip '{}'", clip.name());
        if (buffer) alDeleteBuffers(1, &buffer);
        return -1;
    }
    // Stored only after success, so a refused clip uses up no handle.
    buffers_.push_back(buffer);
    return static_cast<int>(buffers_.size()) - 1;
}

void OpenAlBackend::Start(int voice, int clip, float gain, bool loop) {
    const ALuint source = sources_[voice];
    alSourceStop(source); // a buffer can only be swapped on a stopped source
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[clip]));
    alSourcef(source, AL_GAIN, gain);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Played and then paused, the source is in the paused state that SetPaused(false) looks for;
    // left unstarted, it would stay silent after the pause.
    if (paused_) alSourcePause(source);
}

void OpenAlBackend::Stop(int voice) {
    alSourceStop(sources_[voice]);
}

void OpenAlBackend::SetGain(int voice, float gain) {
    alSourcef(sources_[voice], AL_GAIN, gain);
}

void OpenAlBackend::SetLoop(int voice, bool loop) {
    alSourcei(sources_[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

ALint OpenAlBackend::State(int voice) const {
    // If the query fails, this value stands and the voice counts as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlBackend::IsPlaying(int voice) const {
    const ALint state = State(voice);
    // Paused counts as playing; otherwise AudioSystem would take back every paused voice at its
    // next LateUpdate.
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlBackend::Gain(int voice) const {
    ALfloat gain = 0;
    alGetSourcef(sources_[voice], AL_GAIN, &gain);
    return gain;
}

double OpenAlBackend::Position(int voice) const {
    if (!IsPlaying(voice)) return 0;
    ALfloat seconds = 0;
    alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (int v = 0; v < kVoiceCount; ++v) {
        const ALint state = State(v);
        // Only playing sources are paused and only paused ones resumed, because alSourcePlay on a
        // finished source would play it again from the start.
        if (paused && state == AL_PLAYING) alSourcePause(sources_[v]);
        if (!paused && state == AL_PAUSED) alSourcePlay(sources_[v]);
    }
}

void OpenAlBackend::Advance(double realSeconds) {
    if (!loopback_) return; // a device mixes on its own clock
    // The fraction of a frame is carried over so the mix does not drift from real time: 10.6
    // frames render 10 and keep 0.6, and another 10.6 then makes 11.2 and renders 11.
    pendingFrames_ += realSeconds * kMixRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mix_.resize(static_cast<std::size_t>(whole) * 2);
    // This runs during a pause too; paused sources then add nothing to the mix.
    if (whole > 0) render_(device_, mix_.data(), static_cast<ALCsizei>(whole));
}

} // namespace heft
