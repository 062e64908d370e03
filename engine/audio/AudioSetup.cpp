/*
 * Connects the synthesised sound bank to the engine's audio system, or writes it to disk without
 * needing an engine or device.
 */
#include "engine/audio/AudioSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace heft {

AudioSystem& InstallAudio(Engine& engine, bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) backend = OpenAlBackend::Open(OpenAlBackend::Output::Device);
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // Logged before the back end is moved into the system, after which this pointer is empty.
    Log::Info("audio: {} back end{}", backend->Name(), headless ? " (headless)" : "");
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(backend));
    audio.library = SoundBank::Build();
    // Must follow the library assignment, because it works on the clips held there.
    audio.Preload();
    return audio;
}

bool DumpClips(const std::string& directory) {
    const ClipLibrary library = SoundBank::Build();
    if (!library.WriteWavFolder(directory)) return false;
    Log::Info("audio: wrote {} clips to {}", library.size(), directory);
    return true;
}

} // namespace heft
