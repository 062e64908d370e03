#pragma once
// A pose of a rig: each bone's rotation relative to its rest rotation, plus the first bone's
// (the pelvis's) offset from its rest position. Clips write poses; the animator blends them and
// puts them on the bones. Fixed size, so poses live on the stack and blending allocates nothing.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace heft {

inline constexpr int kMaxBones = 24;
using BoneMask = std::uint32_t; // bit i: bone i
inline constexpr BoneMask kAllBones = 0xFFFFFFFFu;

struct Pose {
    std::array<Quat, kMaxBones> rotations;
    Vec3 rootOffset{0.0f}; // world units in the first bone's parent space

    Pose() { rotations.fill(Quat(1, 0, 0, 0)); }

    // Moves this pose towards `target` by `t` (0..1) on the bones of `mask`.
    void BlendTowards(const Pose& target, float t, BoneMask mask = kAllBones);
};

} // namespace heft
