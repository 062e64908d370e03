/*
 * Blends one pose into another in place, bone by bone under a mask; bit 0 also governs the root
 * offset, which belongs to the first bone.
 */
#include "engine/anim/Pose.h"

#include <algorithm>

namespace heft {

void Pose::BlendTowards(const Pose& target, float t, BoneMask mask) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0) return;
    for (int i = 0; i < kMaxBones; ++i) {
        if (!(mask & (BoneMask{1} << i))) continue;
        auto& q = rotations[static_cast<std::size_t>(i)];
        q = glm::slerp(q, target.rotations[static_cast<std::size_t>(i)], t); // glm takes the short way
    }
    if (mask & 1u) rootOffset += (target.rootOffset - rootOffset) * t;
}

} // namespace heft
