/*
 * Builds the slap clips from small pose helpers, each of which takes a pose, changes some bones
 * and returns it. A slap keys these poses on a 0-to-1 track that starts and ends in the stance,
 * then Finish turns it into a clip and adds the OnSlapHit and EndTurn events. The hit time must
 * match the key where the hand lands, since HitTime reads the moment of contact from that event.
 * Normal and Mega pick a slap by number.
 */
#include "game/characters/SlapClips.h"

#include "engine/anim/HumanoidPose.h"
#include "engine/core/Log.h"
#include "game/characters/LocomotionClips.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace heft;

namespace {

using B = HumanoidBone;

// The slapping arm swings in the horizontal plane: z lifts it out to the side (90 is level,
// above 90 higher), y turns it about the shoulder (positive behind the body, negative in front
// of it, about -65 straight ahead of a chest turned a little into the slap).
HumanoidPose Arm(HumanoidPose p, float lift, float swing, float elbow, float wrist = 0) {
    // Touches only the right arm. The elbow is given as a positive bend and negated here. In the
    // forehand the swing runs 60, 10, -78, -112: from behind the body, through the contact, to
    // across it.
    p.Set(B::UpperArmR, 0, swing, lift).Set(B::LowerArmR, -elbow, 0, 0).Set(B::HandR, 0, 0, wrist);
    return p;
}

// For a turn of 32 the head gets -24, so it ends only 8 degrees off the opponent. It takes back
// half of the lean in the same way.
HumanoidPose Chest(HumanoidPose p, float turn, float bow = 2, float lean = 0) {
    p.Set(B::Torso, bow, turn, lean);
    // The head turns back against the chest, eyes on the opponent.
    p.Set(B::Head, -2, -0.75f * turn, -0.5f * lean);
    return p;
}

// Weight back on the right leg (wind-up) or forward onto the left (the strike).
HumanoidPose Weight(HumanoidPose p, float forward) {
    // At most one of back and front is above zero, so each leg formula blends from a neutral stand
    // at 0 to its extreme at -1 or 1. At 1 the left leg gets -22, 20 and 2, which add up to zero
    // and keep the front sole level; at -1 the right leg gets -12, 22 and -10. The legs are
    // overwritten, so a knee bend has to be applied after this.
    const float back = std::max(-forward, 0.0f);
    const float front = std::max(forward, 0.0f);
    p.Set(B::UpperLegL, -4 - 18 * front, 0, -3)
        .Set(B::LowerLegL, 6 + 14 * front, 0, 0)
        .Set(B::FootL, -2 + 4 * front, 0, 3)
        .Set(B::UpperLegR, -4 + 8 * front - 8 * back, 0, 3)
        .Set(B::LowerLegR, 6 + 16 * back, 0, 0)
        .Set(B::FootR, -2 - 8 * back, 0, -3)
        .Offset(0, -0.01f, 0.08f * forward);
    return p;
}

// The free arm held up for balance.
HumanoidPose Guard(HumanoidPose p, float amount) {
    // An amount of 0 lets the arm hang with the elbow bent 14 degrees; 1 brings it forward and out
    // by 30 with the elbow at 54.
    p.Set(B::UpperArmL, -30 * amount, 0, -12 - 18 * amount).Set(B::LowerArmL, -14 - 40 * amount, 0, 0);
    return p;
}

// Both event times use the track's 0-to-1 scale: a hit at 0.36 in a 1.6 s clip falls at 0.576 s.
// The events go onto a copy of the clip MakeHumanoidClip returns. EndTurn comes before the last
// key, while the body is still settling into the stance.
ClipPtr Finish(const char* name, float seconds, const PoseTrack& track, float hit, float end,
               Footing footing = Footing::Planted) {
    auto clip = std::make_shared<AnimationClip>(*MakeHumanoidClip(name, seconds, track, false, footing));
    clip->AddEvent(hit, "OnSlapHit").AddEvent(end, "EndTurn");
    return clip;
}

// Mirroring is applied to each finished pose, the stance included, so the left-handed slap has
// exactly the timing of the right-handed one.
ClipPtr RightForehand(const char* name, bool mirrored) {
    const HumanoidPose rest = LocomotionClips::Stance();
    auto side = [mirrored](const HumanoidPose& p) { return mirrored ? p.Mirrored() : p; };
    PoseTrack track(false);
    // The nested helpers set different bones (right arm, chest and head, legs, left arm), so their
    // order does not matter here. The arm is fastest just before contact: from 10 to -78 degrees
    // between 0.31 and 0.36, which is 0.08 s.
    track.Key(0.00f, side(rest))
        .Key(0.22f, side(Guard(Weight(Chest(Arm(rest, 95, 60, 75, -10), 32, 0, -5), -1), 0.6f)))
        .Key(0.31f, side(Guard(Weight(Chest(Arm(rest, 102, 10, 45, -5), 8), 0), 0.8f)))
        .Key(0.36f, side(Guard(Weight(Chest(Arm(rest, 106, -78, 6, 10), -18, 4), 1), 0.9f)))
        .Key(0.46f, side(Guard(Weight(Chest(Arm(rest, 96, -112, 30, 15), -38, 6, 4), 1), 0.5f)))
        .Key(0.70f, side(Guard(Weight(Chest(Arm(rest, 45, -35, 30), -10), 0.3f), 0.1f)))
        .Key(1.00f, side(rest));
    return Finish(name, 1.6f, track, 0.36f, 0.8f);
}

// Runs the forehand's path the other way: the arm starts folded across the body at -150, meets the
// cheek at -106 and opens out to -35, while the chest unwinds from -34 to 26.
ClipPtr RightBackhand() {
    const HumanoidPose rest = LocomotionClips::Stance();
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.24f, Guard(Weight(Chest(Arm(rest, 82, -150, 95, 20), -34, 4, 3), -0.6f), 0.3f))
        .Key(0.33f, Guard(Weight(Chest(Arm(rest, 98, -125, 50, 10), -16), 0.2f), 0.4f))
        .Key(0.38f, Guard(Weight(Chest(Arm(rest, 106, -106, 8, -15), 2, 4), 1), 0.5f))
        .Key(0.48f, Guard(Weight(Chest(Arm(rest, 100, -35, 20, -20), 26, 4, -4), 0.8f), 0.3f))
        .Key(0.72f, Guard(Weight(Chest(Arm(rest, 40, -10, 25), 8), 0.2f), 0.1f))
        .Key(1.00f, rest);
    return Finish("NormalSlap2", 1.5f, track, 0.38f, 0.8f);
}

// --- Mega slaps: the same strike, framed by a bigger move ---

HumanoidPose Strike(const HumanoidPose& base) {
    // The contact pose shared by several mega slaps. It overwrites the arms, chest, head and legs
    // of the base, so hip turns and extra knee bends are put on afterwards, as in
    // Hips(Strike(rest), -362).
    return Guard(Weight(Chest(Arm(base, 108, -76, 4, 10), -20, 4), 1), 0.9f);
}

// The follow-through of Strike: the arm carries on from -76 to -118 and the chest from -20 to -42.
HumanoidPose Through(const HumanoidPose& base) {
    return Guard(Weight(Chest(Arm(base, 96, -118, 28, 15), -42, 8, 5), 1), 0.5f);
}

// The arm is halfway down and most of the weight is back, which leaves a short way to the stance.
HumanoidPose Recover(const HumanoidPose& base) {
    return Guard(Weight(Chest(Arm(base, 45, -30, 30), -8), 0.3f), 0.1f);
}

// Adds to the angles already there, so it goes outside helpers that set the legs, as in
// Knees(Through(rest), 30). A bend of 40 turns thighs, shins and feet by -40, 80 and -40 and
// lowers the pelvis by 0.86 * (1 - 0.766), about 0.20.
HumanoidPose Knees(HumanoidPose p, float bend) {
    p.Turn(B::UpperLegL, -bend, 0, 0).Turn(B::UpperLegR, -bend, 0, 0);
    p.Turn(B::LowerLegL, 2 * bend, 0, 0).Turn(B::LowerLegR, 2 * bend, 0, 0);
    p.Turn(B::FootL, -bend, 0, 0).Turn(B::FootR, -bend, 0, 0);
    // Thigh forward and shin back by the same angle keep the foot under the hip: it drops by the
    // legs' length (0.86 for the default body) times 1 - cos.
    p.pelvisOffset.y -= 0.86f * (1 - std::cos(bend * Math::kDeg2Rad));
    return p;
}

// Replaces the pelvis rotation, so turns do not add up over calls: each key gives its full angle
// from the front.
HumanoidPose Hips(HumanoidPose p, float turn) {
    p.Set(B::Pelvis, 0, turn, 0);
    return p;
}

// Coils to the right, then turns a full circle to the left with the arm trailing, so it comes
// round from behind into a forehand.
ClipPtr SpinningSlap() {
    // The hip angle keeps falling from key to key, by at most 120 degrees, so the body turns one
    // way. It passes the full circle to -372 on the follow-through, then settles at -360. The last
    // key must also be -360: it looks like the stance, but 0 there would spin the body all the way
    // back.
    const HumanoidPose rest = LocomotionClips::Stance();
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.16f, Knees(Guard(Chest(Arm(rest, 92, 70, 70), 40, 6), 0.5f), 14))
        .Key(0.23f, Hips(Knees(Arm(rest, 40, 40, 100), 12), -60)) // tucked in while the back turns
        .Key(0.32f, Hips(Knees(Arm(rest, 35, 30, 95), 10), -170))
        .Key(0.42f, Hips(Knees(Arm(rest, 100, 70, 45), 8), -290))
        .Key(0.50f, Hips(Strike(rest), -362))
        .Key(0.60f, Hips(Through(rest), -372))
        .Key(0.82f, Hips(Recover(rest), -360))
        .Key(1.00f, Hips(rest, -360));
    return Finish("MegaSlap0", 2.4f, track, 0.5f, 0.86f);
}

ClipPtr LeapingSlap() {
    const HumanoidPose rest = LocomotionClips::Stance();
    HumanoidPose crouch = Knees(rest, 40);
    crouch.Set(B::Torso, 22, 10, 0).Set(B::UpperArmR, 40, 30, 20).Set(B::UpperArmL, 40, 0, -20);
    // Arm raises the slapping hand to 150, well above level. The torso and head are set directly,
    // because this pose leans back and does not use Chest.
    HumanoidPose air = Arm(rest, 150, 35, 60);
    air.Set(B::UpperLegL, -45, 0, -6).Set(B::LowerLegL, 70, 0, 0).Set(B::UpperLegR, -20, 0, 6);
    air.Set(B::LowerLegR, 60, 0, 0).Set(B::Torso, -8, 22, 0).Set(B::Head, -10, -16, 0);
    air = Guard(air, 1).Offset(0, 0.42f, 0.18f);
    HumanoidPose strike = Strike(rest);
    // Strike plants the legs through Weight, so they are set again here: the body is still in the
    // air at contact and the knees stay tucked.
    strike.Set(B::UpperLegL, -30, 0, -5).Set(B::LowerLegL, 50, 0, 0).Set(B::UpperLegR, -10, 0, 5);
    strike.Set(B::LowerLegR, 45, 0, 0).Offset(0, 0.1f, 0.3f);
    HumanoidPose land = Knees(Through(rest), 30);
    // Adds to the offset so that the drop computed by Knees, about 0.12 for a bend of 30, is kept
    // while the body lands further forward.
    land.pelvisOffset += Vec3(0, 0, 0.35f);
    HumanoidPose settle = Recover(rest);
    // Replaces the small forward shift from Recover. The body is still 0.2 ahead here and slides
    // back to the stance by the last key.
    settle.pelvisOffset.z = 0.2f;
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.18f, crouch)
        .Key(0.34f, air)
        .Key(0.46f, strike)
        .Key(0.58f, land)
        .Key(0.80f, settle)
        .Key(1.00f, rest);
    return Finish("MegaSlap1", 2.4f, track, 0.46f, 0.84f, Footing::Airborne);
}

ClipPtr ClapSlap() {
    const HumanoidPose rest = LocomotionClips::Stance();
    // The left arm takes the same lift and swing with the sign turned, so the hands meet in front.
    // Guard must not be applied on top, as it would overwrite the left arm; Weight can be, since
    // it leaves the arms alone.
    auto both = [](HumanoidPose p, float lift, float swing, float elbow) {
        p = Arm(p, lift, swing, elbow);
        p.Set(B::UpperArmL, 0, -swing, -lift).Set(B::LowerArmL, -elbow, 0, 0);
        return p;
    };
    HumanoidPose open = Knees(both(rest, 100, 45, 40), 8);
    open.Set(B::Torso, -12, 0, 0).Set(B::Head, -10, 0, 0);
    HumanoidPose wide = Knees(both(rest, 104, 30, 20), 4);
    wide.Set(B::Torso, -6, 0, 0);
    HumanoidPose clap = Weight(both(rest, 106, -104, 6), 1);
    clap.Set(B::Torso, 10, 0, 0).Set(B::Head, 4, 0, 0);
    HumanoidPose squeeze = Weight(both(rest, 84, -114, 40), 1); // pressing on and down the cheeks
    squeeze.Set(B::Torso, 14, 0, 0);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.24f, open)
        .Key(0.38f, wide)
        .Key(0.45f, clap)
        .Key(0.56f, squeeze)
        .Key(0.78f, Knees(both(rest, 40, -20, 30), 4))
        .Key(1.00f, rest);
    return Finish("MegaSlap2", 2.2f, track, 0.45f, 0.82f);
}

// The arm comes down in a vertical plane, so it is posed by pitch rather than through Arm: -172
// raised, -185 at full stretch, -112 at contact and -35 after it.
ClipPtr OverheadChop() {
    const HumanoidPose rest = LocomotionClips::Stance();
    // Weight and Guard go first and leave the right arm, torso and head free for the settings that
    // follow.
    HumanoidPose raise = Guard(Weight(rest, -1), 0.7f);
    raise.Set(B::UpperArmR, -172, 25, 12)
        .Set(B::LowerArmR, -60, 0, 0)
        .Set(B::Torso, -14, 25, 0)
        .Set(B::Head, -8, -18, 0);
    HumanoidPose high = raise;
    high.Set(B::UpperArmR, -185, 10, 10).Set(B::LowerArmR, -30, 0, 0);
    HumanoidPose chop = Guard(Weight(rest, 1), 0.8f);
    chop.Set(B::UpperArmR, -112, -30, 14)
        .Set(B::LowerArmR, -4, 0, 0)
        .Set(B::Torso, 14, -14, 0)
        .Set(B::Head, -6, 10, 0);
    HumanoidPose through = Guard(Weight(rest, 1), 0.4f);
    through.Set(B::UpperArmR, -35, -40, 10)
        .Set(B::LowerArmR, -20, 0, 0)
        .Set(B::Torso, 30, -24, 0)
        .Set(B::Head, -10, 16, 0);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.26f, raise)
        .Key(0.42f, high)
        .Key(0.50f, chop)
        .Key(0.60f, through)
        .Key(0.80f, Recover(rest))
        .Key(1.00f, rest);
    return Finish("MegaSlap3", 2.4f, track, 0.5f, 0.84f);
}

// The arm circles twice forwards (x keeps falling through -360 and -720) before the strike.
ClipPtr Windmill() {
    const HumanoidPose rest = LocomotionClips::Stance();
    // The pitches passed in are running totals: -60, -240, -420, -600, -700. The bob deepens the
    // knees and the torso's bow together, so a bob of 8 bends the knees by 14 and bows the torso
    // by 12.
    auto circle = [&rest](float degrees, float bob) {
        HumanoidPose p = Guard(Knees(rest, 6 + bob), 0.4f);
        p.Set(B::UpperArmR, degrees, 0, 14)
            .Set(B::LowerArmR, -8, 0, 0)
            .Set(B::Torso, 4 + bob, 12, 0)
            .Set(B::Head, -4, -9, 0);
        return p;
    };
    HumanoidPose chop = Guard(Weight(rest, 1), 0.8f);
    // -828 is two full turns plus -108, close to the chop of the overhead slap. The follow-through
    // at -760 is likewise two turns plus -40.
    chop.Set(B::UpperArmR, -828, -34, 16)
        .Set(B::LowerArmR, -4, 0, 0)
        .Set(B::Torso, 12, -16, 0)
        .Set(B::Head, -6, 12, 0);
    HumanoidPose through = Guard(Weight(rest, 1), 0.4f);
    through.Set(B::UpperArmR, -760, -40, 10).Set(B::LowerArmR, -20, 0, 0).Set(B::Torso, 28, -24, 0);
    HumanoidPose recover = Recover(rest);
    recover.Set(B::UpperArmR, -720, -10, 10);
    HumanoidPose end = rest;
    // Ends two turns below the stance, which looks the same. Keying the plain stance would make
    // the arm unwind both circles in the last part of the clip.
    end.Turn(B::UpperArmR, -720, 0, 0);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.08f, circle(-60, 4))
        .Key(0.19f, circle(-240, 8))
        .Key(0.30f, circle(-420, 4))
        .Key(0.41f, circle(-600, 8))
        .Key(0.49f, circle(-700, 6))
        .Key(0.55f, chop)
        .Key(0.64f, through)
        .Key(0.82f, recover)
        .Key(1.00f, end);
    return Finish("MegaSlap4", 2.6f, track, 0.55f, 0.86f);
}

ClipPtr LungingSlap() {
    const HumanoidPose rest = LocomotionClips::Stance();
    // Goes on last, because it overwrites the legs and the whole pelvis offset, including what
    // Weight set inside Recover. At depth 1 the pelvis is 0.14 lower and 0.34 further forward; at
    // 0.4 it is still 0.136 forward.
    auto lunge = [](HumanoidPose p, float depth) {
        p.Set(B::UpperLegL, -50 * depth, 0, -4)
            .Set(B::LowerLegL, 6 + 50 * depth, 0, 0)
            .Set(B::FootL, -2, 0, 3)
            .Set(B::UpperLegR, 24 * depth, 0, 4)
            .Set(B::LowerLegR, 6 + 10 * depth, 0, 0)
            .Set(B::FootR, -24 * depth, 0, -3);
        p.pelvisOffset = Vec3(0, -0.14f * depth, 0.34f * depth);
        return p;
    };
    // The widest wind-up of the forehands, with the arm at 85 and the chest at 45, so the lunge
    // has a long way to unwind.
    HumanoidPose coil = Guard(Chest(Arm(rest, 96, 85, 80, -10), 45, 0, -6), 0.7f);
    coil = Knees(coil, 12);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.22f, coil)
        .Key(0.34f, lunge(Guard(Chest(Arm(rest, 100, 30, 50), 15, 6), 0.8f), 0.8f))
        .Key(0.42f, lunge(Guard(Chest(Arm(rest, 118, -76, 4, 10), -30, 10), 0.9f), 1))
        .Key(0.54f, lunge(Guard(Chest(Arm(rest, 96, -120, 26, 15), -48, 14, 5), 0.5f), 1))
        .Key(0.78f, lunge(Recover(rest), 0.4f))
        .Key(1.00f, rest);
    return Finish("MegaSlap5", 2.2f, track, 0.42f, 0.82f);
}

// A backhand struck out of a small hop. The hips go through -25, -10, -8 and 15, so they add 40
// degrees to the unwinding of the chest, and the clip is Airborne because of the hop.
ClipPtr SpinningBackhand() {
    const HumanoidPose rest = LocomotionClips::Stance();
    HumanoidPose wind = Guard(Weight(Chest(Arm(rest, 84, -155, 100, 20), -50, 4, 3), -0.5f), 0.3f);
    wind = Hips(wind, -25);
    HumanoidPose hop = Hips(Guard(Chest(Arm(rest, 100, -130, 60, 10), -30), 0.4f), -10);
    hop.Offset(0, 0.12f, 0.05f).Set(B::LowerLegL, 30, 0, 0).Set(B::LowerLegR, 30, 0, 0);
    HumanoidPose strike = Hips(Guard(Weight(Chest(Arm(rest, 106, -126, 4, -15), 2, 4), 1), 0.5f), -8);
    // Added to the forward shift Weight already gave, so the body reaches further than in the
    // normal backhand.
    strike.pelvisOffset.z += 0.08f;
    HumanoidPose through = Hips(Guard(Weight(Chest(Arm(rest, 98, -20, 22, -20), 40, 4, -6), 0.8f), 0.3f), 15);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.24f, wind)
        .Key(0.40f, hop)
        .Key(0.48f, strike)
        .Key(0.60f, through)
        .Key(0.80f, Guard(Weight(Chest(Arm(rest, 40, -10, 25), 10), 0.2f), 0.1f))
        .Key(1.00f, rest);
    return Finish("MegaSlap6", 2.4f, track, 0.48f, 0.84f, Footing::Airborne);
}

// A show of strength comes first: leg lift, stomp and flex fill the time up to 0.40, so contact
// comes at 0.6 of 2.6 s, or 1.56 s, later than in any other slap here.
ClipPtr StompAndSlam() {
    const HumanoidPose rest = LocomotionClips::Stance();
    HumanoidPose lift = rest;
    lift.Set(B::UpperLegR, -70, 0, 26).Set(B::LowerLegR, 72, 0, 0).Set(B::FootR, -4, 0, -20);
    lift.Set(B::UpperLegL, -6, 0, -6)
        .Set(B::LowerLegL, 10, 0, 0)
        .Set(B::Torso, 4, 0, 14)
        .Set(B::Head, 0, 0, -10);
    lift.Set(B::UpperArmR, 0, 0, 60).Set(B::UpperArmL, 0, 0, -60).Offset(-0.06f, 0.0f, 0);
    HumanoidPose stomp = Knees(rest, 24);
    // The legs spread by 18 degrees and the feet roll back by the same 18, so the soles stay flat.
    // Turn keeps the bend Knees has just made.
    stomp.Turn(B::UpperLegR, 0, 0, 18)
        .Turn(B::UpperLegL, 0, 0, -18)
        .Turn(B::FootR, 0, 0, -18)
        .Turn(B::FootL, 0, 0, 18);
    stomp.Set(B::UpperArmR, 0, 0, 50)
        .Set(B::UpperArmL, 0, 0, -50)
        .Set(B::LowerArmR, -40, 0, 0)
        .Set(B::LowerArmL, -40, 0, 0);
    HumanoidPose flex = Knees(rest, 16);
    flex.Set(B::UpperArmR, 0, 10, 95).Set(B::LowerArmR, 0, 0, 115).Set(B::UpperArmL, 0, -10, -95);
    flex.Set(B::LowerArmL, 0, 0, -115).Set(B::Torso, -8, 0, 0).Set(B::Head, -12, 0, 0);
    HumanoidPose wind = Guard(Weight(Chest(Arm(rest, 98, 70, 70), 38, 0, -6), -1), 0.7f);
    PoseTrack track(false);
    track.Key(0.00f, rest)
        .Key(0.16f, lift)
        .Key(0.26f, stomp)
        .Key(0.40f, flex)
        .Key(0.52f, wind)
        .Key(0.60f, Strike(rest))
        .Key(0.70f, Through(rest))
        .Key(0.86f, Recover(rest))
        .Key(1.00f, rest);
    return Finish("MegaSlap7", 2.6f, track, 0.6f, 0.88f);
}

} // namespace

// Each call builds a new clip. Variant 1 is the forehand of variant 0 done with the left hand. An
// unknown number is logged and answered with variant 0, which has its own case, so the call to
// itself goes one level deep.
ClipPtr SlapClips::Normal(int variant) {
    switch (variant) {
    case 0:
        return RightForehand("NormalSlap0", false);
    case 1:
        return RightForehand("NormalSlap1", true);
    case 2:
        return RightBackhand();
    }
    Log::Error("SlapClips::Normal: no variant {}; using 0", variant);
    return Normal(0);
}

// Takes 0 to 7 and falls back to 0 in the same way as Normal. The numbers match those in the clip
// names.
ClipPtr SlapClips::Mega(int variant) {
    switch (variant) {
    case 0:
        return SpinningSlap();
    case 1:
        return LeapingSlap();
    case 2:
        return ClapSlap();
    case 3:
        return OverheadChop();
    case 4:
        return Windmill();
    case 5:
        return LungingSlap();
    case 6:
        return SpinningBackhand();
    case 7:
        return StompAndSlam();
    }
    Log::Error("SlapClips::Mega: no variant {}; using 0", variant);
    return Mega(0);
}

// Returns the first hit event's time, or -1 when the clip has none, so a caller has to check for a
// negative result before using it as a time.
float SlapClips::HitTime(const AnimationClip& clip) {
    for (const AnimationEvent& e : clip.events())
        if (e.function == "OnSlapHit") return e.time;
    return -1;
}
