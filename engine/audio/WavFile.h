#pragma once
// Reads and writes RIFF/WAVE files of 16-bit PCM samples, mono or stereo, at any sample rate
// (the game's own clips are 44.1 kHz). Reading accepts the plain PCM format tag and
// WAVE_FORMAT_EXTENSIBLE with the PCM sub-format, skips unknown chunks, and keeps the whole
// frames of a data chunk whose size field runs past the end of the file (as left by a writer
// that was cut off). Anything else is refused with a message naming what is wrong.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace heft {

class WavFile {
public:
    // nullptr and `error` set when the bytes are not a WAV file this reader supports.
    static AudioClipPtr Decode(const std::vector<std::uint8_t>& bytes, std::string name, std::string& error);
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);

    // File forms; `error` names the path and the reason.
    static AudioClipPtr Read(const std::string& path, std::string name, std::string& error);
    static bool Write(const std::string& path, const AudioClip& clip, std::string& error);
};

} // namespace heft
