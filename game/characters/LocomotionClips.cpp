#include "game/characters/LocomotionClips.h"

#include <cmath>

using namespace heft;

namespace {
using B = HumanoidBone;
constexpr float kTau = 2 * Math::kPi;
} // namespace

HumanoidPose LocomotionClips::Stance() {
    HumanoidPose p;
    p.Set(B::Torso, 2, 0, 0)
        .Set(B::UpperArmR, 0, 0, 12)
        .Set(B::UpperArmL, 0, 0, -12)
        .Set(B::LowerArmR, -14, 0, 0)
        .Set(B::LowerArmL, -14, 0, 0)
        .Set(B::UpperLegR, -4, 0, 3)
        .Set(B::UpperLegL, -4, 0, -3)
        .Set(B::LowerLegR, 6, 0, 0)
        .Set(B::LowerLegL, 6, 0, 0)
        .Set(B::FootR, -2, 0, -3)
        .Set(B::FootL, -2, 0, 3)
        .Offset(0, -0.01f, 0);
    return p;
}

ClipPtr LocomotionClips::Idle() {
    return MakeHumanoidClip("Idle", 2.4f, true, [](float t) {
        const float breath = std::sin(kTau * t);
        HumanoidPose p = Stance();
        p.Turn(B::Torso, 1.5f * breath, 0, 0)
            .Turn(B::Head, -1.5f * breath, 8 * std::sin(kTau * t + 1.0f), 0)
            .Turn(B::UpperArmR, 0, 0, 2.5f * breath)
            .Turn(B::UpperArmL, 0, 0, -2.5f * breath)
            .Turn(B::LowerArmR, -3 * breath, 0, 0)
            .Turn(B::LowerArmL, -3 * breath, 0, 0);
        p.pelvisOffset.y += 0.006f * breath;
        return p;
    });
}

// One cycle is two steps: the left leg swings forward in the first half, the right in the second.
ClipPtr LocomotionClips::Walk() {
    return MakeHumanoidClip("Walk", 0.9f, true, [](float t) {
        const float s = std::sin(kTau * t);
        const float c = std::cos(kTau * t);
        HumanoidPose p = Stance();
        const float swing = 28;
        // Thighs: negative x is forward. Knees bend most in the middle of each leg's swing.
        const float thighL = -swing * s - 4;
        const float thighR = swing * s - 4;
        const float kneeL = 6 + 48 * std::pow(std::max(0.0f, c), 2.0f);
        const float kneeR = 6 + 48 * std::pow(std::max(0.0f, -c), 2.0f);
        p.Set(B::UpperLegL, thighL, 0, -3).Set(B::UpperLegR, thighR, 0, 3);
        p.Set(B::LowerLegL, kneeL, 0, 0).Set(B::LowerLegR, kneeR, 0, 0);
        // Feet level with the ground, rolling onto the heel as they reach forward and onto the toes
        // as they push off behind.
        p.Set(B::FootL, -(thighL + kneeL) - 14 * s, 0, 3).Set(B::FootR, -(thighR + kneeR) + 14 * s, 0, -3);
        // Arms against the legs (positive x is back), elbows bending as the arm comes forward.
        p.Set(B::UpperArmL, 24 * s, 0, -12).Set(B::UpperArmR, -24 * s, 0, 12);
        p.Set(B::LowerArmL, -16 - 14 * std::max(0.0f, -s), 0, 0)
            .Set(B::LowerArmR, -16 - 14 * std::max(0.0f, s), 0, 0);
        // Hips turn with the forward leg, the chest against them; the head stays on course.
        p.Set(B::Pelvis, 0, 7 * s, 2 * c).Set(B::Torso, 5, -11 * s, -2 * c).Set(B::Head, -3, 4 * s, 0);
        // Highest over a straight leg (mid stance), lowest with both feet down; a sway over each foot.
        p.Offset(0.012f * s, -0.02f + 0.022f * std::cos(2 * kTau * t), 0);
        return p;
    });
}

ClipPtr LocomotionClips::Spin() {
    return MakeHumanoidClip("Spin", 0.6f, true, [](float t) {
        const float wobble = std::sin(kTau * t);
        HumanoidPose p = Stance();
        p.Set(B::UpperArmR, -10, 0, 88 + 4 * wobble)
            .Set(B::UpperArmL, -10, 0, -88 - 4 * wobble)
            .Set(B::LowerArmR, -10, 0, 8)
            .Set(B::LowerArmL, -10, 0, -8)
            .Set(B::Head, -14, 0, 5 * wobble)
            .Set(B::Torso, -4, 0, 0)
            .Set(B::UpperLegR, -6, 0, 9)
            .Set(B::UpperLegL, -6, 0, -9)
            .Set(B::LowerLegR, 14, 0, 0)
            .Set(B::LowerLegL, 14, 0, 0)
            .Set(B::FootR, -8, 0, -9)
            .Set(B::FootL, -8, 0, 9)
            .Offset(0, -0.04f + 0.02f * std::abs(wobble), 0);
        return p;
    });
}
