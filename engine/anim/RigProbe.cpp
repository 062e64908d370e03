/*
 * Poses a private rig from a clip and measures the result in numbers. Apply must come first; the
 * readers then report whatever pose the bones hold, which is the rest pose until then. The rig
 * lives from constructor to destructor under its own root object.
 */
#include "engine/anim/RigProbe.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace heft {

namespace {
// Maps 350 to -10 and leaves 180 as it is.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
} // namespace

RigProbe::RigProbe(const HumanoidProportions& proportions)
    : root_(CreateGameObject("RigProbe")), rig_(HumanoidRig::Build(root_->transform, proportions)) {}

RigProbe::~RigProbe() {
    Destroy(root_);
}

void RigProbe::Apply(const AnimationClip& clip, float t) {
    Pose pose;
    clip.Sample(t, pose);
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const auto bone = static_cast<HumanoidBone>(i);
        Transform& b = rig_.bone(bone);
        b.SetLocalRotation(pose.rotations[static_cast<std::size_t>(i)]);
        // Set from the rest position each time, so offsets from earlier calls do not pile up.
        b.SetLocalPosition(rig_.RestPosition(bone) + (i == 0 ? pose.rootOffset : Vec3(0.0f)));
    }
}

Vec3 RigProbe::Joint(HumanoidBone bone) const {
    return rig_.bone(bone).Position();
}

Vec3 RigProbe::Centre(HumanoidBone bone) const {
    return rig_.bone(bone).TransformPoint(rig_.Primitive(bone).center);
}

Vec3 RigProbe::LocalAngles(HumanoidBone bone) const {
    const Vec3 e = rig_.bone(bone).LocalEulerAngles();
    return Vec3(Signed(e.x), Signed(e.y), Signed(e.z));
}

// Takes the lowest of the eight sole corners in world space; negative when a foot dips below y =
// 0.
float RigProbe::FootClearance() const {
    float lowest = 1e9f;
    for (HumanoidBone foot : {HumanoidBone::FootL, HumanoidBone::FootR}) {
        const Transform& t = rig_.bone(foot);
        const Vec3 h = 0.5f * rig_.Primitive(foot).size;
        const Vec3 c = rig_.Primitive(foot).center;
        for (float x : {-h.x, h.x})
            for (float z : {-h.z, h.z})
                lowest = std::min(lowest, t.TransformPoint(c + Vec3(x, -h.y, z)).y);
    }
    return lowest;
}

} // namespace heft
