/*
 * Picks the sound back end at start-up: a failed or skipped device open leaves the pointer null,
 * and the null back end fills it, so callers always get one.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"

namespace heft {

std::unique_ptr<AudioBackend> OpenAudioBackend(bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) backend = OpenAlBackend::Open(OpenAlBackend::Output::Device);
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Log::Info("audio: {} back end{}", backend->name(), headless ? " (headless)" : "");
    return backend;
}

} // namespace heft
