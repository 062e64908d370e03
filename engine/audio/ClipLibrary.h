#pragma once
// Named audio clips: a synthesised sound bank, clips read from WAV files, or both. Game content
// maps its own sound numbers to these names.

#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <vector>

namespace heft {

class ClipLibrary {
public:
    // Adds or replaces the clip under clip->name().
    void Add(AudioClipPtr clip);
    // nullptr when no clip has this name.
    AudioClipPtr Find(const std::string& name) const;
    // Every clip, by name in alphabetical order.
    std::vector<AudioClipPtr> All() const;
    std::size_t size() const { return clips_.size(); }

    // Reads a WAV file under `name`; false (after a log line naming the file and the reason)
    // when it cannot, leaving the library as it was.
    bool AddWav(const std::string& name, const std::string& path);
    // Adds every `*.wav` file in `directory` under its file name without the extension.
    // Returns how many were added; unreadable files are logged and skipped.
    int AddWavFolder(const std::string& directory);
    // Writes every clip as `<directory>/<name>.wav`, making the directory if needed; false
    // (after logging each failure) when any clip could not be written.
    bool WriteWavFolder(const std::string& directory) const;

private:
    std::map<std::string, AudioClipPtr> clips_;
};

} // namespace heft
