#include "game/audio/SoundBank.h"

#include "engine/core/Log.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/MusicSynth.h"

#include <fmt/format.h>

using namespace heft;

ClipLibrary SoundBank::Build() {
    ClipLibrary library;
    for (int i = 0; i < EffectSynth::kSlapVariants; ++i)
        library.Add(EffectSynth::Slap(i, fmt::format("slap_{}", i + 1)));
    for (int i = 0; i < EffectSynth::kWhooshVariants; ++i)
        library.Add(EffectSynth::Whoosh(i, fmt::format("whoosh_{}", i + 1)));
    library.Add(EffectSynth::Knockout("knockout"));
    library.Add(EffectSynth::Popup(true, "popup_open"));
    library.Add(EffectSynth::Popup(false, "popup_close"));
    library.Add(EffectSynth::Click("click"));
    library.Add(EffectSynth::Pop("pop"));
    library.Add(EffectSynth::UpgradeTimer("upgrade_timer"));
    library.Add(EffectSynth::UpgradeSize("upgrade_size"));
    library.Add(EffectSynth::UpgradePower("upgrade_power"));
    library.Add(EffectSynth::Coins("coins"));
    library.Add(EffectSynth::WallBreak("wall_break"));
    library.Add(MusicSynth::HoleTrack("music_hole"));
    library.Add(MusicSynth::DuelTrack("music_duel"));
    return library;
}

bool SoundBank::WriteWavFolder(const std::string& directory) {
    const ClipLibrary library = Build();
    if (!library.WriteWavFolder(directory)) return false;
    Log::Info("audio: wrote {} clips to {}", library.size(), directory);
    return true;
}
