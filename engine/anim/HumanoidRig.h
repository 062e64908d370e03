#pragma once
// A humanoid body: a tree of named bone objects (pelvis, torso, head,
// upper and lower arms, hands, upper and lower legs, feet) that clips pose, that the renderer
// dresses with primitives (Primitive() says which) and that the ragdoll turns into jointed bodies.
//
// Layout at scale 1, in world units, for a body facing +z with +x on its right and the feet at the
// rig's parent origin (the default proportions make a broad body 2.0 units tall):
//
//   Pelvis     at hip height above the parent; the legs hang from it, the torso sits on it
//   Torso      on the pelvis at the waist; the arms hang from its shoulders, the head sits on it
//   Head       on the torso at the neck
//   UpperArm.L/R  at the shoulders, hanging down (-y); LowerArm at the elbow; Hand at the wrist
//   UpperLeg.L/R  at the hips, hanging down; LowerLeg at the knee; Foot at the ankle, toes to +z
//
// Rest pose: standing straight, arms hanging at the sides, every bone's local rotation identity,
// so a clip's rotations read as turns from standing. Angles in clips use the engine's Euler
// convention (z, then x, then y, degrees). For a bone hanging down, +x swings it backwards and -x
// forwards; +z swings it towards +x. For the torso and head (pointing up), +x bows forward, +y
// turns towards the body's right, +z leans towards its left.

#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace heft {

class Transform;

enum class HumanoidBone : int {
    Pelvis,
    Torso,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};
inline constexpr int kHumanoidBoneCount = 15;

inline constexpr int BoneIndex(HumanoidBone b) {
    return static_cast<int>(b);
}

// Sizes of the default body, world units at scale 1.
struct HumanoidProportions {
    float hipHeight = 1.0f; // ground to the hip joints
    Vec3 pelvisSize{0.40f, 0.22f, 0.26f};
    float waist = 0.12f; // hip joints to the bottom of the torso
    Vec3 torsoSize{0.56f, 0.58f, 0.32f};
    float headRadius = 0.15f;
    float shoulderWidth = 0.68f; // between the shoulder joints
    float shoulderDrop = 0.08f;  // shoulder joints below the top of the torso
    float upperArmLength = 0.32f;
    float upperArmRadius = 0.085f;
    float lowerArmLength = 0.28f;
    float lowerArmRadius = 0.07f;
    float handRadius = 0.075f;
    float hipWidth = 0.24f; // between the hip joints
    float upperLegLength = 0.45f;
    float upperLegRadius = 0.10f;
    float lowerLegLength = 0.41f;
    float lowerLegRadius = 0.08f;
    Vec3 footSize{0.12f, 0.08f, 0.26f};
};

// The primitive that dresses a bone, in the bone's local space: a box of `size`, a sphere of
// `radius`, or a capsule of `radius` and full `length` along the bone's y axis.
struct BonePrimitive {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    float radius = 0;
    float length = 0;
};

class HumanoidRig {
public:
    // Makes the bone objects under `parent` in the rest pose.
    static HumanoidRig Build(Transform& parent, const HumanoidProportions& proportions = {});
    // Finds the bones of a rig made earlier (an instantiated copy); nullopt when one is missing.
    static std::optional<HumanoidRig> Find(Transform& parent, const HumanoidProportions& proportions = {});

    static const char* BoneName(HumanoidBone bone);
    static std::vector<std::string> BoneNames();
    // The bone it hangs from; the pelvis has none and returns itself.
    static HumanoidBone Parent(HumanoidBone bone);
    // The bone on the other side (itself for the pelvis, torso and head).
    static HumanoidBone Mirror(HumanoidBone bone);

    Transform& bone(HumanoidBone b) const { return *bones_[static_cast<std::size_t>(b)]; }
    const HumanoidProportions& proportions() const { return proportions_; }
    BonePrimitive Primitive(HumanoidBone bone) const { return PrimitiveOf(bone, proportions_); }
    // The bone's local position in the rest pose.
    Vec3 RestPosition(HumanoidBone bone) const { return RestPositionOf(bone, proportions_); }

    static BonePrimitive PrimitiveOf(HumanoidBone bone, const HumanoidProportions& proportions);
    static Vec3 RestPositionOf(HumanoidBone bone, const HumanoidProportions& proportions);

private:
    HumanoidRig() = default;

    std::array<Transform*, kHumanoidBoneCount> bones_{};
    HumanoidProportions proportions_;
};

} // namespace heft
