#pragma once
// Turns a humanoid rig into a ragdoll: every bone gets the collider of its primitive, a rigid body
// and a joint to the bone it hangs from (ball joints at the hips, shoulders, waist, neck and
// wrists; hinges at the knees, elbows and ankles, each with a human range). The bodies start
// kinematic, so the animation drives them; switching them to dynamic (SetKinematic(false)) lets
// the body collapse in one piece. Build it on a rig in its rest pose: the joints' frames are
// taken from the pose the bodies have when they join the world.
//
// The parts of one ragdoll share an ignore group and never collide with each other. Copies made
// with Instantiate keep their template's group, so copies of one template never touch each other
// either (a crowd of copies falls through itself rather than piling up).

#include "engine/anim/HumanoidRig.h"

#include <vector>

namespace heft {

class Rigidbody;

struct RagdollSettings {
    int layer = -1;           // layer for the parts' objects; -1 keeps the bones' own
    float totalMass = 86.0f;  // kilograms, shared out over the parts like a heavy body's
    float drag = 0.05f;       // fraction of velocity lost per second
    float angularDrag = 0.6f; // keeps limbs from spinning on after the fall
    float friction = 0.9f;
};

class HumanoidRagdoll {
public:
    // Returns the parts' bodies in bone order.
    static std::vector<Rigidbody*> Build(const HumanoidRig& rig, const RagdollSettings& settings = {});
    // The share of the total mass a bone carries.
    static float MassShare(HumanoidBone bone);
};

} // namespace heft
