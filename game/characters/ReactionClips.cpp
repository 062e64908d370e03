/*
 * Builds the humanoid's reaction and show clips, all starting from the pose
 * LocomotionClips::Stance returns. The two slap reactions and the happy jump list a few finished
 * poses in a PoseTrack, while the flex, the idles and the sad pose compute one pose for a given t.
 * In both cases time runs from 0 to 1 and the seconds passed to MakeHumanoidClip stretch it. The
 * looping functions use only sines with whole cycles per loop, so the pose at t = 1 equals the one
 * at t = 0 and the loop has no jump.
 */
#include "game/characters/ReactionClips.h"

#include "engine/anim/HumanoidPose.h"
#include "engine/core/Log.h"
#include "game/characters/LocomotionClips.h"

#include <cmath>

using namespace heft;

namespace {

using B = HumanoidBone;
constexpr float kTau = 2 * Math::kPi;

// Both arms raised for a double-biceps flex: upper arms level out to the sides, forearms up.
HumanoidPose Flex(HumanoidPose p, float squeeze) {
    // The left side repeats the right with y and z negated, which mirrors the pose. Win passes a
    // squeeze between -15 and 15, so the elbows work between 85 and 115 degrees.
    p.Set(B::UpperArmR, 0, 12, 92).Set(B::LowerArmR, 0, 0, 100 + squeeze);
    p.Set(B::UpperArmL, 0, -12, -92).Set(B::LowerArmL, 0, 0, -100 - squeeze);
    p.Set(B::HandR, 0, 0, 10).Set(B::HandL, 0, 0, -10);
    return p;
}

} // namespace

// The clip lasts one second, so the key times are also seconds. The head's turn runs 55 at 0.07,
// 34 at 0.20, then -8 at 0.45 as it swings past the middle. Rest is keyed at both 0.70 and 1.00,
// which holds the stance still for the last 0.3 s.
ClipPtr ReactionClips::GetNormalSlap() {
    const HumanoidPose rest = LocomotionClips::Stance();
    HumanoidPose snap = rest;
    snap.Set(B::Head, -6, 55, -16).Set(B::Torso, -4, 16, -6).Set(B::Pelvis, 0, 5, 0);
    snap.Set(B::UpperArmL, -28, 0, -34)
        .Set(B::LowerArmL, -55, 0, 0)
        .Set(B::UpperArmR, -10, 0, 28)
        .Set(B::LowerArmR, -40, 0, 0);
    snap.Offset(0.04f, -0.02f, -0.03f);
    // Starts again from rest, not from snap, so the pelvis and right arm, which are not set here,
    // are already back in the stance at this key.
    HumanoidPose rebound = rest;
    rebound.Set(B::Head, 2, 34, -8)
        .Set(B::Torso, 0, 10, -3)
        .Set(B::UpperArmL, -14, 0, -24)
        .Set(B::LowerArmL, -35, 0, 0);
    rebound.Offset(0.03f, -0.02f, -0.02f);
    HumanoidPose shake = rest;
    shake.Set(B::Head, 4, -8, 3).Set(B::Torso, 2, -3, 0);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.07f, snap)
        .Key(0.20f, rebound)
        .Key(0.45f, shake)
        .Key(0.70f, rest)
        .Key(1.00f, rest);
    return MakeHumanoidClip("GetNormalSlap", 1.0f, track, false);
}

// Key times are fractions of 1.8 s: the whip at 0.05 comes after 0.09 s and the stance returns at
// 0.74, after about 1.33 s.
ClipPtr ReactionClips::GetMegaSlap() {
    const HumanoidPose rest = LocomotionClips::Stance();
    HumanoidPose whip = rest;
    whip.Set(B::Head, -12, 80, -26).Set(B::Torso, -12, 40, -14).Set(B::Pelvis, 0, 18, 0);
    whip.Set(B::UpperArmR, 0, 40, 70)
        .Set(B::LowerArmR, -20, 0, 0)
        .Set(B::UpperArmL, -40, 0, -62)
        .Set(B::LowerArmL, -30, 0, 0);
    whip.Offset(0.07f, -0.04f, -0.06f);
    HumanoidPose stagger = rest;
    stagger.Set(B::Head, 10, 40, -10).Set(B::Torso, 14, 22, -6).Set(B::Pelvis, 0, 12, 4);
    // Thigh, shin and foot pitches nearly cancel, so the soles stay about level while the knees
    // buckle: -42 + 72 - 28 = 2 on the right, -46 + 84 - 38 = 0 on the left.
    stagger.Set(B::UpperLegR, -42, 0, 24).Set(B::LowerLegR, 72, 0, 0).Set(B::FootR, -28, 0, -20);
    stagger.Set(B::UpperLegL, -46, 0, -2).Set(B::LowerLegL, 84, 0, 0).Set(B::FootL, -38, 0, 2);
    stagger.Set(B::UpperArmR, -30, 0, 40)
        .Set(B::UpperArmL, -40, 0, -40)
        .Set(B::LowerArmR, -40, 0, 0)
        .Set(B::LowerArmL, -40, 0, 0);
    stagger.Offset(0.14f, -0.14f, -0.04f);
    // Copies stagger, so the buckled legs and the raised arms carry over and only the upper body
    // swings to the other side.
    HumanoidPose wobble = stagger;
    wobble.Set(B::Head, 6, -18, 12).Set(B::Torso, 10, -6, 6).Offset(0.1f, -0.1f, 0);
    HumanoidPose shake = rest;
    shake.Set(B::Head, 6, 14, -4).Set(B::Torso, 4, 4, 0).Offset(0.04f, -0.03f, 0);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.05f, whip)
        .Key(0.18f, stagger)
        .Key(0.34f, wobble)
        .Key(0.52f, shake)
        .Key(0.74f, rest)
        .Key(1.00f, rest);
    return MakeHumanoidClip("GetMegaSlap", 1.8f, track, false);
}

// The flex and the knee bounce share one beat, so the arms squeeze hardest when the knees are most
// bent. The slower torso turn takes the whole loop.
ClipPtr ReactionClips::Win() {
    return MakeHumanoidClip("Win", 1.6f, true, [](float t) {
        const float beat = std::sin(2 * kTau * t); // two pumps a loop
        HumanoidPose p = Flex(LocomotionClips::Stance(), 15 * beat);
        // The head turns against the torso: at the extreme, 14 - 8 leaves it only 6 degrees off
        // the front.
        p.Set(B::Torso, -6, 14 * std::sin(kTau * t), 0).Set(B::Head, -12, -8 * std::sin(kTau * t), 0);
        // The bounce is in the knees; the feet stay planted.
        const float bend = 8 + 6 * beat;
        // The three pitches add up to zero, which keeps the soles level. At the deepest bend of 14
        // they are -14, 28 and -14.
        p.Turn(B::UpperLegL, -bend, 0, 0).Turn(B::UpperLegR, -bend, 0, 0);
        p.Turn(B::LowerLegL, 2 * bend, 0, 0).Turn(B::LowerLegR, 2 * bend, 0, 0);
        p.Turn(B::FootL, -bend, 0, 0).Turn(B::FootR, -bend, 0, 0);
        return p;
    });
}

// Variant 1 has its own branch; any other number gets the clip of variant 0, so the caller
// receives a clip even for a bad number.
ClipPtr ReactionClips::ScreenIdle(int variant) {
    if (variant == 1) {
        return MakeHumanoidClip("Idle1", 3.2f, true, [](float t) {
            const float breath = std::sin(kTau * t);
            HumanoidPose p = LocomotionClips::Stance();
            // Hands on the hips: elbows out and back, forearms folded in to the waist.
            p.Set(B::UpperArmR, 14, 0, 38 + 2 * breath).Set(B::LowerArmR, -20, 0, -100);
            p.Set(B::UpperArmL, 14, 0, -38 - 2 * breath).Set(B::LowerArmL, -20, 0, 100);
            // For the head below, max cuts off the negative half of the sine, so the chin lifts in
            // only half of the loop, and the cube narrows that lift to a short peak. It goes from
            // -4 to -14 degrees at about t = 0.44.
            p.Set(B::Torso, -3 + 1.5f * breath, 0, 0);
            // Every loop the chin lifts with pride, then settles.
            p.Set(B::Head, -4 - 10 * std::pow(std::max(0.0f, std::sin(kTau * t - 1.2f)), 3.0f),
                  6 * std::sin(kTau * t), 0);
            // Adds to the stance's own pelvis offset, whereas variant 0 and Sad replace theirs.
            p.pelvisOffset.y += 0.005f * breath;
            return p;
        });
    }
    if (variant != 0) Log::Error("ReactionClips::ScreenIdle: no variant {}; using 0", variant);
    return MakeHumanoidClip("Idle0", 3.0f, true, [](float t) {
        // Two breaths fit in one loop, against a single shift of weight.
        const float breath = std::sin(2 * kTau * t);
        const float shift = std::sin(kTau * t);
        HumanoidPose p = LocomotionClips::Stance();
        p.Set(B::Torso, -4 + 1.5f * breath, -4 * shift, 2 * shift)
            .Set(B::Head, -2, 18 * std::sin(kTau * t + 0.6f), 0);
        p.Set(B::UpperArmR, -4, 0, 22 + 3 * breath).Set(B::UpperArmL, -4, 0, -22 - 3 * breath);
        p.Set(B::LowerArmR, -30, 0, 0).Set(B::LowerArmL, -30, 0, 0);
        // Weight from one leg to the other.
        p.Turn(B::UpperLegL, 0, 0, 3 * shift).Turn(B::UpperLegR, 0, 0, 3 * shift);
        // The feet roll back by the angle the thighs lean, so the soles stay flat as the pelvis
        // slides sideways.
        p.Turn(B::FootL, 0, 0, -3 * shift).Turn(B::FootR, 0, 0, -3 * shift);
        p.pelvisOffset = Vec3(0.03f * shift, -0.01f + 0.004f * breath, 0);
        return p;
    });
}

// The head shakes twice a loop while the body sways once. The head's roll of -2 * sway takes back
// most of the torso's 3 * sway.
ClipPtr ReactionClips::Sad() {
    return MakeHumanoidClip("Sad", 3.0f, true, [](float t) {
        const float sway = std::sin(kTau * t);
        HumanoidPose p = LocomotionClips::Stance();
        p.Set(B::Torso, 18, 0, 3 * sway).Set(B::Head, 32, 10 * std::sin(2 * kTau * t), -2 * sway);
        p.Set(B::UpperArmR, -6, 0, 4)
            .Set(B::UpperArmL, -6, 0, -4)
            .Set(B::LowerArmR, -8, 0, 0)
            .Set(B::LowerArmL, -8, 0, 0);
        // This bend does not depend on t: the knees stay slack through the whole loop.
        p.Turn(B::UpperLegL, -4, 0, 0)
            .Turn(B::UpperLegR, -4, 0, 0)
            .Turn(B::LowerLegL, 8, 0, 0)
            .Turn(B::LowerLegR, 8, 0, 0);
        p.pelvisOffset = Vec3(0.01f * sway, -0.03f, -0.02f);
        return p;
    });
}

// The track loops and has no key at 1.0, so after the landing at 0.7 the motion runs on into the
// crouch at 0. The clip is marked Airborne because its top pose lifts the body 0.3 off the ground.
ClipPtr ReactionClips::Happy() {
    const HumanoidPose rest = LocomotionClips::Stance();
    // Sets only the arms and head, leaving the legs, torso and height for each key to add. A
    // larger reach raises the arms and a smaller elbow straightens them: 165 and 10 at the top.
    auto cheer = [](HumanoidPose p, float reach, float elbow) {
        p.Set(B::UpperArmR, -10, 0, reach).Set(B::UpperArmL, -10, 0, -reach);
        p.Set(B::LowerArmR, -elbow, 0, 0).Set(B::LowerArmL, -elbow, 0, 0).Set(B::Head, -14, 0, 0);
        return p;
    };
    HumanoidPose crouch = cheer(rest, 135, 60);
    // Pitches of -22 and 44 here and -22 at the feet below cancel, so the soles stay level in the
    // crouch.
    crouch.Turn(B::UpperLegL, -22, 0, 0)
        .Turn(B::UpperLegR, -22, 0, 0)
        .Turn(B::LowerLegL, 44, 0, 0)
        .Turn(B::LowerLegR, 44, 0, 0);
    crouch.Turn(B::FootL, -22, 0, 0).Turn(B::FootR, -22, 0, 0).Set(B::Torso, 10, 0, 0).Offset(0, -0.08f, 0);
    HumanoidPose top = cheer(rest, 165, 10);
    top.Set(B::FootL, 30, 0, 3).Set(B::FootR, 30, 0, -3).Set(B::Torso, -6, 0, 0).Offset(0, 0.3f, 0);
    HumanoidPose land = cheer(rest, 150, 35);
    land.Turn(B::UpperLegL, -10, 0, 0)
        .Turn(B::UpperLegR, -10, 0, 0)
        .Turn(B::LowerLegL, 20, 0, 0)
        .Turn(B::LowerLegR, 20, 0, 0);
    land.Offset(0, -0.03f, 0);
    PoseTrack track(true);
    track.Key(0.0f, crouch).Key(0.35f, top).Key(0.7f, land);
    return MakeHumanoidClip("Happy", 1.0f, track, true, Footing::Airborne);
}
