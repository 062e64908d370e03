#pragma once
// Every clip the game's humanoid bodies play, built once on first use and shared by all
// controllers: locomotion, the duel's slaps and reactions, the screens' poses and the crowd's.

#include "engine/anim/AnimationClip.h"

#include <array>
#include <vector>

namespace heft {

struct HumanoidClips {
    ClipPtr idle, walk, spin;
    std::array<ClipPtr, 3> normalSlaps;
    std::array<ClipPtr, 8> megaSlaps;
    ClipPtr getNormalSlap, getMegaSlap, win;
    std::array<ClipPtr, 2> screenIdles;
    ClipPtr sad, happy;
    ClipPtr clapping, raylling, cheering;

    static const HumanoidClips& Get();
    std::vector<ClipPtr> All() const;
};

} // namespace heft
