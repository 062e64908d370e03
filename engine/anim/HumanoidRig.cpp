/*
 * Holds the skeleton's tables and measurements, and makes or finds the bone objects that follow
 * them. Build creates the objects from the pelvis outwards and places each at its rest position,
 * while Find recovers the same set by name from an existing tree. Both fill an array indexed by
 * HumanoidBone, so the tables here must keep the enum's order. Rest positions and primitives are
 * computed from the proportions on request and are not read back from the objects.
 */
#include "engine/anim/HumanoidRig.h"

#include "engine/core/GameObject.h"

namespace heft {

namespace {

// Indexed by BoneIndex. Find looks bones up by these same strings, so renaming one here makes
// trees built with the old name unfindable.
constexpr const char* kNames[kHumanoidBoneCount] = {
    "Pelvis",     "Torso",      "Head",       "UpperArm.L", "LowerArm.L",
    "Hand.L",     "UpperArm.R", "LowerArm.R", "Hand.R",     "UpperLeg.L",
    "LowerLeg.L", "Foot.L",     "UpperLeg.R", "LowerLeg.R", "Foot.R",
};

// Each parent has a lower index than its children, which lets Build create the bones in one pass.
// The pelvis names itself.
constexpr HumanoidBone kParents[kHumanoidBoneCount] = {
    HumanoidBone::Pelvis,    HumanoidBone::Pelvis,    HumanoidBone::Torso,     HumanoidBone::Torso,
    HumanoidBone::UpperArmL, HumanoidBone::LowerArmL, HumanoidBone::Torso,     HumanoidBone::UpperArmR,
    HumanoidBone::LowerArmR, HumanoidBone::Pelvis,    HumanoidBone::UpperLegL, HumanoidBone::LowerLegL,
    HumanoidBone::Pelvis,    HumanoidBone::UpperLegR, HumanoidBone::LowerLegR,
};

// Depth first, below root only: root's own name is not tested. If a name occurs twice, the first
// one met in child order wins.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A limb from its joint (the bone's origin) down to the next joint; the caps reach half a radius
// past both joints so the limbs meet without gaps when bent.
BonePrimitive Capsule(float length, float radius) {
    BonePrimitive p;
    p.kind = ShapeKind::Capsule;
    // With length 0.32 and radius 0.085 the full length is 0.405 and the centre lies at -0.16, so
    // the capsule runs from 0.0425 above the joint to 0.3625 below it.
    p.center = Vec3(0, -0.5f * length, 0);
    p.radius = radius;
    p.length = length + radius;
    return p;
}

} // namespace

const char* HumanoidRig::BoneName(HumanoidBone bone) {
    return kNames[BoneIndex(bone)];
}

std::vector<std::string> HumanoidRig::BoneNames() {
    return std::vector<std::string>(std::begin(kNames), std::end(kNames));
}

HumanoidBone HumanoidRig::Parent(HumanoidBone bone) {
    return kParents[BoneIndex(bone)];
}

HumanoidBone HumanoidRig::Mirror(HumanoidBone bone) {
    // Limbs are blocks of three in the enum: left arm 3 to 5, right arm 6 to 8, left leg 9 to 11,
    // right leg 12 to 14. The other side is thus 3 away, as LowerArmL (4) gives LowerArmR (7).
    // Reordering the enum breaks this.
    const int i = BoneIndex(bone);
    if (i >= BoneIndex(HumanoidBone::UpperArmL) && i <= BoneIndex(HumanoidBone::HandL))
        return HumanoidBone(i + 3);
    if (i >= BoneIndex(HumanoidBone::UpperArmR) && i <= BoneIndex(HumanoidBone::HandR))
        return HumanoidBone(i - 3);
    if (i >= BoneIndex(HumanoidBone::UpperLegL) && i <= BoneIndex(HumanoidBone::FootL))
        return HumanoidBone(i + 3);
    if (i >= BoneIndex(HumanoidBone::UpperLegR) && i <= BoneIndex(HumanoidBone::FootR))
        return HumanoidBone(i - 3);
    return bone;
}

// Each result is relative to the parent bone, so heights add up along the chain: by default the
// neck is at 1.0 + 0.12 + 0.58 = 1.70.
Vec3 HumanoidRig::RestPositionOf(HumanoidBone bone, const HumanoidProportions& p) {
    const float shoulderX = 0.5f * p.shoulderWidth;
    const float hipX = 0.5f * p.hipWidth;
    switch (bone) {
    case HumanoidBone::Pelvis:
        return Vec3(0, p.hipHeight, 0);
    case HumanoidBone::Torso:
        return Vec3(0, p.waist, 0);
    case HumanoidBone::Head:
        return Vec3(0, p.torsoSize.y, 0);
    case HumanoidBone::UpperArmL:
        return Vec3(-shoulderX, p.torsoSize.y - p.shoulderDrop, 0);
    case HumanoidBone::UpperArmR:
        return Vec3(shoulderX, p.torsoSize.y - p.shoulderDrop, 0);
    case HumanoidBone::LowerArmL:
    case HumanoidBone::LowerArmR:
        return Vec3(0, -p.upperArmLength, 0);
    case HumanoidBone::HandL:
    case HumanoidBone::HandR:
        return Vec3(0, -p.lowerArmLength, 0);
    case HumanoidBone::UpperLegL:
        // By default this is -0.06, which puts the soles on the ground: 1.0 - 0.06 - 0.45 - 0.41
        // leaves the ankle at 0.08, the height of the foot box. Changing a leg length, hip height
        // or foot height alone lifts or sinks the feet.
        return Vec3(-hipX, -0.5f * p.pelvisSize.y + 0.05f, 0);
    case HumanoidBone::UpperLegR:
        return Vec3(hipX, -0.5f * p.pelvisSize.y + 0.05f, 0);
    case HumanoidBone::LowerLegL:
    case HumanoidBone::LowerLegR:
        return Vec3(0, -p.upperLegLength, 0);
    case HumanoidBone::FootL:
    case HumanoidBone::FootR:
        return Vec3(0, -p.lowerLegLength, 0);
    }
    return Vec3(0.0f);
}

BonePrimitive HumanoidRig::PrimitiveOf(HumanoidBone bone, const HumanoidProportions& p) {
    // Starts as a box, so the pelvis, torso and foot cases set just size and centre.
    BonePrimitive prim;
    switch (bone) {
    case HumanoidBone::Pelvis:
        prim.size = p.pelvisSize;
        prim.center = Vec3(0, 0.02f, 0);
        return prim;
    case HumanoidBone::Torso:
        prim.size = p.torsoSize;
        prim.center = Vec3(0, 0.5f * p.torsoSize.y, 0);
        return prim;
    case HumanoidBone::Head:
        prim.kind = ShapeKind::Sphere;
        prim.radius = p.headRadius;
        prim.center = Vec3(0, p.headRadius + 0.02f, 0.01f);
        return prim;
    case HumanoidBone::UpperArmL:
    case HumanoidBone::UpperArmR:
        return Capsule(p.upperArmLength, p.upperArmRadius);
    case HumanoidBone::LowerArmL:
    case HumanoidBone::LowerArmR:
        return Capsule(p.lowerArmLength, p.lowerArmRadius);
    case HumanoidBone::HandL:
    case HumanoidBone::HandR:
        prim.kind = ShapeKind::Sphere;
        prim.radius = p.handRadius;
        // The top of the sphere touches the wrist joint.
        prim.center = Vec3(0, -p.handRadius, 0);
        return prim;
    case HumanoidBone::UpperLegL:
    case HumanoidBone::UpperLegR:
        return Capsule(p.upperLegLength, p.upperLegRadius);
    case HumanoidBone::LowerLegL:
    case HumanoidBone::LowerLegR:
        return Capsule(p.lowerLegLength, p.lowerLegRadius);
    case HumanoidBone::FootL:
    case HumanoidBone::FootR:
        prim.size = p.footSize;
        // The box hangs from the ankle and is shifted towards the toes: a foot 0.26 long reaches
        // from z = -0.07 to 0.19.
        prim.center = Vec3(0, -0.5f * p.footSize.y, 0.06f);
        return prim;
    }
    return prim;
}

HumanoidRig HumanoidRig::Build(Transform& parent, const HumanoidProportions& proportions) {
    HumanoidRig rig;
    rig.proportions_ = proportions;
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const auto bone = static_cast<HumanoidBone>(i);
        // The parent's slot is already filled, since its index is lower.
        Transform* under = i == 0 ? &parent : rig.bones_[static_cast<std::size_t>(BoneIndex(Parent(bone)))];
        GameObject* o = CreateGameObject(kNames[i], under);
        o->layer = parent.gameObject().layer;
        o->transform.SetLocalPosition(rig.RestPosition(bone));
        rig.bones_[static_cast<std::size_t>(i)] = &o->transform;
    }
    return rig;
}

// Moves nothing, so the copy keeps its current pose. The proportions must be those the rig was
// built with, or RestPosition and Primitive will describe another body.
std::optional<HumanoidRig> HumanoidRig::Find(Transform& parent, const HumanoidProportions& proportions) {
    HumanoidRig rig;
    rig.proportions_ = proportions;
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        Transform* t = FindBelow(parent, kNames[i]);
        if (!t) return std::nullopt;
        rig.bones_[static_cast<std::size_t>(i)] = t;
    }
    return rig;
}

} // namespace heft
