/*
 * Pairs each clip name with the function that synthesises it, in one fixed list that the
 * background build, the direct build and the name check all read. The background build hands back
 * a library of pending clips and fills those same objects from a worker job, while the direct
 * build returns only once each recipe has run. The WAV export uses the direct build, so its clips
 * are complete before they are written.
 */
#include "game/audio/SoundBank.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WorkerThread.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/MusicSynth.h"

#include <fmt/format.h>
#include <functional>

using namespace heft;

namespace {

struct Recipe {
    std::string name;
    std::function<AudioClipPtr(std::string)> make;
};

// Every clip of the bank by name, in the order they are made.
const std::vector<Recipe>& Recipes() {
    // Built once, on the first call, and const afterwards, so the worker job can read the list
    // while other threads do.
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> list;
        // The lambda copies i, so each recipe keeps its own variant: i = 0 gives slap_1 and calls
        // Slap(0, n).
        for (int i = 0; i < EffectSynth::kSlapVariants; ++i)
            list.push_back(
                {fmt::format("slap_{}", i + 1), [i](std::string n) { return EffectSynth::Slap(i, n); }});
        for (int i = 0; i < EffectSynth::kWhooshVariants; ++i)
            list.push_back(
                {fmt::format("whoosh_{}", i + 1), [i](std::string n) { return EffectSynth::Whoosh(i, n); }});
        list.push_back({"knockout", EffectSynth::Knockout});
        list.push_back({"popup_open", [](std::string n) { return EffectSynth::Popup(true, n); }});
        list.push_back({"popup_close", [](std::string n) { return EffectSynth::Popup(false, n); }});
        list.push_back({"click", EffectSynth::Click});
        list.push_back({"pop", EffectSynth::Pop});
        list.push_back({"upgrade_timer", EffectSynth::UpgradeTimer});
        list.push_back({"upgrade_size", EffectSynth::UpgradeSize});
        list.push_back({"upgrade_power", EffectSynth::UpgradePower});
        list.push_back({"coins", EffectSynth::Coins});
        list.push_back({"wall_break", EffectSynth::WallBreak});
        list.push_back({"size_up", EffectSynth::SizeUp});
        list.push_back({"tick", EffectSynth::Tick});
        list.push_back({"well_done", EffectSynth::WellDone});
        list.push_back({"time_up", EffectSynth::TimeUp});
        list.push_back({"music_hole", MusicSynth::HoleTrack});
        list.push_back({"music_duel", MusicSynth::DuelTrack});
        return list;
    }();
    return recipes;
}

// The engine's synthesis thread: it ends (after the clips still queued) when the engine shuts down.
struct SynthesisThread {
    WorkerThread worker;
};

} // namespace

ClipLibrary SoundBank::BuildInBackground(Engine& engine) {
    ClipLibrary library;
    std::vector<std::shared_ptr<AudioClip>> pending;
    for (const Recipe& recipe : Recipes()) {
        // The library and the job share this clip, so filling it later reaches whoever took it
        // from the library.
        pending.push_back(AudioClip::Pending(recipe.name));
        library.Add(pending.back());
    }
    // The recipes and the synthesisers touch nothing of the engine: one job makes them all, in order.
    engine.Local<SynthesisThread>().worker.Post([pending = std::move(pending)] {
        // pending[i] was made from Recipes()[i], so the index alone pairs a clip with its recipe;
        // this holds because the list never changes.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Recipe& recipe = Recipes()[i];
            // The synthesiser's clip is this job's alone (made non-const): its samples move over.
            const auto made = std::const_pointer_cast<AudioClip>(recipe.make(recipe.name));
            pending[i]->Fulfil(std::move(*made));
        }
    });
    return library;
}

ClipLibrary SoundBank::Build() {
    ClipLibrary library;
    for (const Recipe& recipe : Recipes())
        library.Add(recipe.make(recipe.name));
    return library;
}

bool SoundBank::Has(std::string_view name) {
    // The match is exact and case-sensitive: slap_1 is found, slap_0 is not, as the numbering
    // starts at 1.
    for (const Recipe& recipe : Recipes())
        if (recipe.name == name) return true;
    return false;
}

bool SoundBank::WriteWavFolder(const std::string& directory) {
    const ClipLibrary library = Build();
    if (!library.WriteWavFolder(directory)) return false;
    Log::Info("audio: wrote {} clips to {}", library.size(), directory);
    return true;
}
