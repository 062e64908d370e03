/*
 * Turns a posed bone tree into a jointed set of rigid bodies in two passes. The first pass walks
 * the bones in index order and gives each object a collider, then a kinematic body with its share
 * of the mass. The second adds a joint to each bone but the pelvis and ties it to its parent's
 * body, found by bone index in the list the first pass filled. The limits come from SpecFor and
 * the masses from MassShare, both keyed by bone.
 */
#include "engine/anim/HumanoidRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace heft {

namespace {

using B = HumanoidBone;

// Shared by all builds in the process, so two calls to Build get different numbers and their parts
// can still hit each other.
int gNextGroup = 1; // ignore groups handed to ragdolls, one each

struct JointSpec {
    JointKind kind;
    Vec3 axis;
    float a; // Ball: swing; Hinge: lower limit
    float b; // Ball: twist; Hinge: upper limit
};

// Limits in degrees. Knees bend the shin back (+x), elbows the forearm forward (-x).
JointSpec SpecFor(B bone) {
    // Angles count from the rest pose, where each hinge stands at 0. An elbow range of -145 to 0
    // therefore folds forward but cannot pass straight, and a knee range of 0 to 140 does the same
    // backwards.
    const Vec3 down(0, -1, 0);
    const Vec3 up(0, 1, 0);
    const Vec3 side(1, 0, 0);
    switch (bone) {
    case B::Torso:
        return {JointKind::Ball, up, 30, 25};
    case B::Head:
        return {JointKind::Ball, up, 40, 45};
    case B::UpperArmL:
    case B::UpperArmR:
        return {JointKind::Ball, down, 80, 45};
    case B::LowerArmL:
    case B::LowerArmR:
        return {JointKind::Hinge, side, -145, 0};
    case B::HandL:
    case B::HandR:
        return {JointKind::Ball, down, 40, 20};
    case B::UpperLegL:
    case B::UpperLegR:
        return {JointKind::Ball, down, 70, 20};
    case B::LowerLegL:
    case B::LowerLegR:
        return {JointKind::Hinge, side, 0, 140};
    case B::FootL:
    case B::FootR:
        return {JointKind::Hinge, side, -35, 35};
    case B::Pelvis:
        break;
    }
    return {JointKind::Ball, up, 0, 0};
}

Collider* AddCollider(GameObject& o, const BonePrimitive& p) {
    switch (p.kind) {
    case ShapeKind::Box:
        return o.AddComponent<BoxCollider>(p.size, p.center);
    case ShapeKind::Sphere:
        return o.AddComponent<SphereCollider>(p.radius, p.center);
    case ShapeKind::Capsule:
        return o.AddComponent<CapsuleCollider>(p.radius, p.length, 1, p.center);
    }
    return nullptr;
}

} // namespace

// The shares add up to 1: 0.5 for pelvis, torso and head, 0.08 per arm and 0.17 per leg. Raise one
// and another must drop, or the body no longer weighs totalMass. With the default 86 kg the torso
// gets 24.94 and each hand 1.72.
float HumanoidRagdoll::MassShare(HumanoidBone bone) {
    switch (bone) {
    case B::Pelvis:
        return 0.14f;
    case B::Torso:
        return 0.29f;
    case B::Head:
        return 0.07f;
    case B::UpperArmL:
    case B::UpperArmR:
        return 0.035f;
    case B::LowerArmL:
    case B::LowerArmR:
        return 0.025f;
    case B::HandL:
    case B::HandR:
        return 0.02f; // big fists: heavier than a person's, so a push does not fling them off
    case B::UpperLegL:
    case B::UpperLegR:
        return 0.1f;
    case B::LowerLegL:
    case B::LowerLegR:
        return 0.05f;
    case B::FootL:
    case B::FootR:
        return 0.02f;
    }
    return 0;
}

std::vector<Rigidbody*> HumanoidRagdoll::Build(const HumanoidRig& rig, const RagdollSettings& settings) {
    const int group = gNextGroup++;
    std::vector<Rigidbody*> bodies;
    bodies.reserve(kHumanoidBoneCount);
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const auto bone = static_cast<B>(i);
        GameObject& o = rig.bone(bone).gameObject();
        if (settings.layer >= 0) o.layer = settings.layer;
        Collider* collider = AddCollider(o, rig.Primitive(bone));
        collider->ignoreGroup = group;
        collider->friction = settings.friction;
        auto* body = o.AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->SetMass(settings.totalMass * MassShare(bone));
        body->SetDrag(settings.drag);
        body->SetAngularDrag(settings.angularDrag);
        bodies.push_back(body);
    }
    // Starts at 1 because the pelvis is its own parent and would be joined to itself. All bodies
    // exist by now, so the lookup by bone index holds.
    for (int i = 1; i < kHumanoidBoneCount; ++i) {
        const auto bone = static_cast<B>(i);
        const JointSpec spec = SpecFor(bone);
        auto* joint = rig.bone(bone).gameObject().AddComponent<Joint>();
        joint->connectedBody = bodies[static_cast<std::size_t>(BoneIndex(HumanoidRig::Parent(bone)))];
        joint->kind = spec.kind;
        joint->axis = spec.axis;
        if (spec.kind == JointKind::Ball) {
            joint->swingLimit = spec.a;
            joint->twistLimit = spec.b;
        } else {
            joint->lowerLimit = spec.a;
            joint->upperLimit = spec.b;
        }
        joint->Rebuild(); // the settings above came after it joined the world
    }
    return bodies;
}

} // namespace heft
