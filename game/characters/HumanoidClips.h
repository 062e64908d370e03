#pragma once
// Every clip the game's humanoid bodies play, built once on first use and shared by all
// controllers: locomotion, the duel's slaps and reactions, the screens' poses and the crowd's.

#include "engine/anim/AnimationClip.h"

#include <array>
#include <vector>

struct HumanoidClips {
    heft::ClipPtr idle, walk, spin;
    std::array<heft::ClipPtr, 3> normalSlaps;
    std::array<heft::ClipPtr, 8> megaSlaps;
    heft::ClipPtr getNormalSlap, getMegaSlap, win;
    std::array<heft::ClipPtr, 2> screenIdles;
    heft::ClipPtr sad, happy;
    heft::ClipPtr clapping, raylling, cheering;

    static const HumanoidClips& Shared();
    std::vector<heft::ClipPtr> All() const;
};
