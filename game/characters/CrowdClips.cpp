/*
 * Builds the crowd's looping clips by giving MakeHumanoidClip a function from loop time to a whole
 * pose. Each function starts from a fresh LocomotionClips::Stance(), so a bone it leaves alone
 * keeps the standing pose. The moving parts follow sines and cosines of kTau * t, which return to
 * their starting values at t = 1, so the loop closes without a jump.
 */
#include "game/characters/CrowdClips.h"

#include "engine/anim/HumanoidPose.h"
#include "game/characters/LocomotionClips.h"

#include <cmath>

using namespace heft;

namespace {
using B = HumanoidBone;
constexpr float kTau = 2 * Math::kPi;
} // namespace

ClipPtr CrowdClips::Clapping() {
    return MakeHumanoidClip("Clapping", 0.5f, true, [](float t) {
        // 0 at the start of the loop (hands apart), 1 at the clap in the middle.
        const float together = 0.5f - 0.5f * std::cos(kTau * t);
        HumanoidPose p = LocomotionClips::Stance();
        // Runs from -6 degrees with the hands apart to -36 at the clap; the left arm takes the
        // negated angle, so both hands arrive together.
        const float turn = -6 - 30 * together;
        p.Set(B::UpperArmR, -40, turn, -4).Set(B::LowerArmR, -78, 0, 0).Set(B::HandR, 0, 0, -20);
        p.Set(B::UpperArmL, -40, -turn, 4).Set(B::LowerArmL, -78, 0, 0).Set(B::HandL, 0, 0, 20);
        p.Set(B::Torso, 4 + 2 * together, 0, 0).Set(B::Head, -6 + 3 * together, 0, 0);
        p.pelvisOffset.y += 0.008f * together;
        return p;
    });
}

ClipPtr CrowdClips::Raylling() {
    return MakeHumanoidClip("Raylling", 0.8f, true, [](float t) {
        const float pump = 0.5f - 0.5f * std::cos(kTau * t); // 1: fist thrust up
        HumanoidPose p = LocomotionClips::Stance();
        // At pump 0 the arm is folded (112 and 110 degrees); at pump 1 it is nearly straight
        // overhead (168 and 2).
        p.Set(B::UpperArmR, -8, 0, 112 + 56 * pump).Set(B::LowerArmR, 0, 0, 110 - 108 * pump);
        p.Set(B::UpperArmL, 10, 0, -36).Set(B::LowerArmL, -20, 0, 96); // fist on the hip
        p.Set(B::Torso, -4 - 3 * pump, 6 * std::sin(kTau * t), -4).Set(B::Head, -10 - 6 * pump, 0, 3);
        p.Turn(B::UpperLegL, -8 * (1 - pump), 0, 0).Turn(B::UpperLegR, -8 * (1 - pump), 0, 0);
        p.Turn(B::LowerLegL, 16 * (1 - pump), 0, 0).Turn(B::LowerLegR, 16 * (1 - pump), 0, 0);
        p.pelvisOffset.y = -0.02f - 0.02f * (1 - pump);
        return p;
    });
}

ClipPtr CrowdClips::Cheering() {
    return MakeHumanoidClip(
        "Cheering", 0.7f, true,
        [](float t) {
            const float sway = std::sin(kTau * t);
            // The absolute value gives two hops per sway: peaks at t = 0.25 and 0.75, where the
            // lean is greatest, and landings at 0, 0.5 and 1.
            const float hop = std::abs(std::sin(kTau * t));
            HumanoidPose p = LocomotionClips::Stance();
            p.Set(B::UpperArmR, -12, 14 * sway, 150 + 8 * sway).Set(B::LowerArmR, -25 - 15 * hop, 0, 0);
            p.Set(B::UpperArmL, -12, 14 * sway, -150 + 8 * sway).Set(B::LowerArmL, -25 - 15 * hop, 0, 0);
            p.Set(B::HandR, 0, 0, 15).Set(B::HandL, 0, 0, -15);
            p.Set(B::Torso, -6, 0, -7 * sway).Set(B::Head, -16, 0, 5 * sway);
            p.Set(B::FootL, 2 + 16 * hop, 0, 3).Set(B::FootR, 2 + 16 * hop, 0, -3);
            p.pelvisOffset.y = -0.01f + 0.08f * hop;
            return p;
        },
        Footing::Airborne);
}
