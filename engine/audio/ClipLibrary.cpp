/*
 * Keeps clips in a map sorted by name and moves them between that map and folders of WAV files.
 * AddWavFolder hands each file to AddWav, which ends in Add, so a file whose name is already taken
 * replaces the earlier clip. Folder work carries on past a single bad file and reports the outcome
 * in its result.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace heft {

void ClipLibrary::Add(AudioClipPtr clip) {
    // The key is taken from the clip itself, so clip must not be null.
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr ClipLibrary::Find(const std::string& name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<AudioClipPtr> ClipLibrary::All() const {
    std::vector<AudioClipPtr> all;
    all.reserve(clips_.size());
    for (const auto& [name, clip] : clips_)
        all.push_back(clip);
    return all;
}

bool ClipLibrary::AddWav(const std::string& name, const std::string& path) {
    std::string error;
    AudioClipPtr clip = WavFile::Read(path, name, error);
    if (!clip) {
        Log::Error("audio: cannot read {}", error);
        return false;
    }
    Add(std::move(clip));
    return true;
}

int ClipLibrary::AddWavFolder(const std::string& directory) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered and the extension must match in case: "hit.wav" is taken,
    // "hit.WAV" is not.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
    // A folder that cannot be opened yields an empty iteration, so the error can be tested after
    // the loop.
    if (ec) {
        Log::Error("audio: cannot list {}: {}", directory, ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end()); // the same order, and the same log, on every file system
    int added = 0;
    for (const auto& file : files)
        added += AddWav(file.stem().string(), file.string()) ? 1 : 0;
    return added;
}

bool ClipLibrary::WriteWavFolder(const std::string& directory) const {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Error("audio: cannot make {}: {}", directory, ec.message());
        return false;
    }
    // Once false it stays false, but the remaining clips are still written.
    bool ok = true;
    for (const auto& [name, clip] : clips_) {
        std::string error;
        if (!WavFile::Write((std::filesystem::path(directory) / (name + ".wav")).string(), *clip, error)) {
            Log::Error("audio: cannot write {}", error);
            ok = false;
        }
    }
    return ok;
}

} // namespace heft
