#pragma once
// The game's sound effects, made in code: slaps, whooshes, a knockout, popup and button
// clicks, a bubble pop, three upgrade jingles, coins, a breaking wall, a growth sting, the
// last seconds' tick, a fanfare and a time-up horn. Each is a mono
// 44.1 kHz clip; the same call always gives the same samples.

#include "engine/audio/AudioClip.h"

#include <string>

class EffectSynth {
public:
    static constexpr int kSlapVariants = 6;
    static constexpr int kWhooshVariants = 9;

    // A hand hitting a cheek: a bright crack over a short body thump. variant 0..5.
    static heft::AudioClipPtr Slap(int variant, std::string name);
    // Air swept past: filtered noise whose pitch rises or falls. variant 0..8.
    static heft::AudioClipPtr Whoosh(int variant, std::string name);
    // A heavy fall: a boom, a crash and a long falling tone.
    static heft::AudioClipPtr Knockout(std::string name);
    // A rising (open) or falling (close) soft bloop.
    static heft::AudioClipPtr Popup(bool open, std::string name);
    // A short, dry click.
    static heft::AudioClipPtr Click(std::string name);
    // A bubble popping upwards.
    static heft::AudioClipPtr Pop(std::string name);
    // Tick, tock and a bell.
    static heft::AudioClipPtr UpgradeTimer(std::string name);
    // A rising, swelling glide.
    static heft::AudioClipPtr UpgradeSize(std::string name);
    // A power chord with a filter snapping open over a thump.
    static heft::AudioClipPtr UpgradePower(std::string name);
    // A shower of coin blips.
    static heft::AudioClipPtr Coins(std::string name);
    // A thud, crumbling and falling debris.
    static heft::AudioClipPtr WallBreak(std::string name);
    // Growing during play: a whoosh up under a quick bright arpeggio and a sparkle.
    static heft::AudioClipPtr SizeUp(std::string name);
    // One of the last seconds: a dry, bright clock tick.
    static heft::AudioClipPtr Tick(std::string name);
    // The map cleared: a short brass fanfare ending on a held major chord.
    static heft::AudioClipPtr WellDone(std::string name);
    // The time run out: two falling horn notes over a low thump.
    static heft::AudioClipPtr TimeUp(std::string name);
};
