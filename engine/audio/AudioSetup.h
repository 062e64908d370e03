#pragma once
// The two entry points the app uses: installing the audio system on an engine, and writing
// every synthesised clip to a folder (`heft --dump-audio DIR`).

#include <string>

namespace heft {

class AudioSystem;
class Engine;

// Adds the audio system to `engine` with the synthesised sound bank in its library, uploaded
// to the back end. The back end is OpenAL on the default device, or the null back end (same
// behaviour, no sound) when `headless` is set or no device opens; one log line says which.
AudioSystem& InstallAudio(Engine& engine, bool headless);

// Synthesises every clip and writes it as `<directory>/<name>.wav` (16-bit PCM, 44.1 kHz);
// false after a log line when a file could not be written.
bool DumpClips(const std::string& directory);

} // namespace heft
