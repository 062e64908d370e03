#pragma once
// Puts a clip's pose straight onto a humanoid rig and reads where the bones land, so clips can be
// judged by numbers (the tests of the clips and the pose dump use it). It builds its own rig under
// a new object of the running engine, standing at the origin and facing +z.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidRig.h"

namespace heft {

class GameObject;

class RigProbe {
public:
    explicit RigProbe(const HumanoidProportions& proportions = {});
    ~RigProbe();
    RigProbe(const RigProbe&) = delete;
    RigProbe& operator=(const RigProbe&) = delete;

    // Poses the rig as the clip is at normalised time `t`.
    void Apply(const AnimationClip& clip, float t);
    // World position of a bone's joint.
    Vec3 Joint(HumanoidBone bone) const;
    // World centre of the primitive that dresses a bone (the palm for a hand).
    Vec3 Centre(HumanoidBone bone) const;
    // The bone's local rotation as Euler angles in (-180, 180] degrees.
    Vec3 LocalAngles(HumanoidBone bone) const;
    // The lowest point of the two feet above y = 0.
    float FootClearance() const;
    const HumanoidRig& rig() const { return rig_; }

private:
    GameObject* root_;
    HumanoidRig rig_;
};

} // namespace heft
