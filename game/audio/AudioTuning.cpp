/*
 * Fills the sound table from its JSON section and stops at the first problem. Load reads the loop
 * flag, then passes each list to ReadClipNames, which checks the count, then the type and bank
 * name of each entry before storing it.
 */
#include "game/audio/AudioTuning.h"

#include "engine/core/TextExcerpt.h"
#include "game/audio/SoundBank.h"
#include "game/core/ContentFile.h"
#include "game/core/ContentRanges.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kSection = "AudioManager";

// A list of clip names of the sound bank.
bool ReadClipNames(ContentFile& file, const nlohmann::json& section, const char* key,
                   const ContentRange& count, std::vector<std::string>& names) {
    // Problems are reported under this path, such as AudioManager.audioClips, with an index added
    // for a single entry.
    const std::string entry = fmt::format("{}.{}", kSection, key);
    const nlohmann::json* list = file.Array(section, key, entry);
    if (!list || !file.CheckCount(list->size(), count, entry)) return false;
    // Cleared only once the count passes; a bad entry at [3] still leaves the first three names
    // stored.
    names.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& name = (*list)[i];
        const std::string at = fmt::format("{}[{}]", entry, i);
        // This must come before get_ref, which throws when the value is not a string.
        if (!file.Check(name.is_string(), at, "must be the name of a clip of the sound bank")) return false;
        const std::string& clip = name.get_ref<const std::string&>();
        if (!file.Check(SoundBank::Has(clip), at,
                        fmt::format("\"{}\" is not a clip of the sound bank (game/audio/SoundBank.h)",
                                    heft::Excerpt(clip, 40))))
            return false;
        names.push_back(clip);
    }
    return true;
}

} // namespace

bool AudioTuning::Load(ContentFile& file, const nlohmann::json& section) {
    file.Read(section, kSection, {ContentFile::Bool("loopMusic", loopMusic)}, {"audioClips", "audioClipsBG"});
    // The && chain keeps the order: if audioClips fails, audioClipsBG is not touched.
    return file.ok() && ReadClipNames(file, section, "audioClips", ContentRanges::kEffectClips, audioClips) &&
           ReadClipNames(file, section, "audioClipsBG", ContentRanges::kMusicTracks, audioClipsBG);
}
