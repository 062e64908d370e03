// The humanoid's clips judged by where the body goes: slaps wind up, swing through the hit in
// front of an opponent's face and recover; the walk alternates; loops join up; feet stay on the
// floor; reactions, celebrations and the crowd do what their names say.

#include "game/characters/HumanoidClips.h"

#include "engine/anim/RigProbe.h"
#include "game/characters/LocomotionClips.h"
#include "game/characters/SlapClips.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>

namespace heft::test {
namespace {

using B = HumanoidBone;

// Palm, HeadAngles and Joint each pose the one probe and read a single value back, so what the
// probe holds lasts only until the next Apply. A test that needs several values from the same pose
// applies it once itself and then asks the probe directly. Times are fractions of the clip, 0 at
// its start and 1 at its end.
class HumanoidClipsTest : public EngineFixture {
protected:
    Vec3 Palm(const AnimationClip& clip, float t, B hand) {
        probe.Apply(clip, t);
        return probe.Centre(hand);
    }
    Vec3 HeadAngles(const AnimationClip& clip, float t) {
        probe.Apply(clip, t);
        return probe.LocalAngles(B::Head);
    }
    Vec3 Joint(const AnimationClip& clip, float t, B bone) {
        probe.Apply(clip, t);
        return probe.Joint(bone);
    }
    // Samples both poses straight from the clip, leaving the probe alone, and returns the worst
    // single difference rather than a sum: the root's shift in centimetres or the largest turn of
    // one bone in degrees. A limit of 0.5 thus allows 5 mm of root travel or half a degree on a
    // bone.
    float MaxPoseDifference(const AnimationClip& clip, float a, float b) {
        Pose pa, pb;
        clip.Sample(a, pa);
        clip.Sample(b, pb);
        float worst = glm::length(pa.rootOffset - pb.rootOffset) * 100; // centimetres weigh like degrees
        for (int i = 0; i < kHumanoidBoneCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            worst =
                std::max(worst, glm::angle(pa.rotations[k] * glm::inverse(pb.rotations[k])) * Math::kRad2Deg);
        }
        return worst;
    }

    const HumanoidClips& clips = HumanoidClips::Shared();
    RigProbe probe;
};

// Pairs each slap with the hand that lands it, because the measurements follow that palm. Normal
// slap 1 is the one left-handed clip; if the order of the slaps changes, the index here has to
// follow, or the test tracks the idle hand.
std::vector<std::pair<ClipPtr, B>> Slaps(const HumanoidClips& clips) {
    std::vector<std::pair<ClipPtr, B>> all;
    for (std::size_t i = 0; i < clips.normalSlaps.size(); ++i)
        all.emplace_back(clips.normalSlaps[i], i == 1 ? B::HandL : B::HandR);
    for (const ClipPtr& c : clips.megaSlaps)
        all.emplace_back(c, B::HandR);
    return all;
}

TEST_F(HumanoidClipsTest, EverySlapWindsUpSwingsThroughTheFaceAndRecovers) {
    for (const auto& [clip, hand] : Slaps(clips)) {
        SCOPED_TRACE(clip->name());
        const float hit = SlapClips::HitTime(*clip);
        // The samples further down lean on these bounds, so they stop the test when broken: with
        // the hit between 0.2 and 0.7, hit - dt stays after the start and hit + 0.08 reaches 0.78
        // at most, still inside the clip.
        ASSERT_GT(hit, 0.2f);
        ASSERT_LT(hit, 0.7f);
        const Vec3 atHit = Palm(*clip, hit, hand);
        // In front of the face of an opponent standing 0.9 ahead.
        EXPECT_GT(atHit.y, 1.55f);
        EXPECT_LT(atHit.y, 2.1f);
        EXPECT_GT(atHit.z, 0.55f);
        EXPECT_LT(atHit.z, 1.3f);
        EXPECT_LT(std::abs(atHit.x), 0.45f);
        // Wound up: before the hit the hand was drawn well away from where it lands.
        float drawn = 0;
        for (float t = 0; t < hit; t += 0.01f)
            drawn = std::max(drawn, glm::length(Palm(*clip, t, hand) - atHit));
        EXPECT_GT(drawn, 0.7f) << "no wind-up";
        // Swinging fast through the hit, and on past it.
        const float dt = 0.01f;
        // A central difference around the hit. The clip's length turns the fraction 2 * dt into
        // seconds: in a clip of 1.5 s it is 0.03 s, so the palm must travel more than 0.09 units
        // between the two samples.
        const float speed = glm::length(Palm(*clip, hit + dt, hand) - Palm(*clip, hit - dt, hand)) /
                            (2 * dt * clip->length());
        EXPECT_GT(speed, 3.0f) << "units per second at the hit";
        EXPECT_GT(glm::length(Palm(*clip, hit + 0.08f, hand) - atHit), 0.25f) << "no follow-through";
        // Recovered to the stance it started from.
        EXPECT_LT(MaxPoseDifference(*clip, 0.0f, 1.0f), 0.5f);
        EXPECT_LT(MaxPoseDifference(*clip, 1.0f, 0.97f), 3.0f) << "settles rather than stops dead";
        const auto& events = clip->events();
        // Asserted rather than expected, because events[1] is read next and needs to exist.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].function, "EndTurn");
        EXPECT_GT(events[1].time, hit);
    }
}

TEST_F(HumanoidClipsTest, FeetStayOnTheFloorExceptInTheLeap) {
    for (const ClipPtr& clip : clips.All()) {
        SCOPED_TRACE(clip->name());
        // Both start far outside any real clearance, so the first sample sets them.
        float lowest = 1e9f;
        float highest = -1e9f;
        for (float t = 0; t <= 1.0f; t += 0.02f) {
            probe.Apply(*clip, t);
            lowest = std::min(lowest, probe.FootClearance());
            highest = std::max(highest, probe.FootClearance());
        }
        EXPECT_GT(lowest, -0.045f) << "a foot sinks into the floor";
        // The two jumping clips must rise above 0.15 at some sample and are excused from the floor
        // limit. The cheer is held to neither, and the remaining clips must come below 0.03 at
        // least once.
        if (clip == clips.megaSlaps[1] || clip == clips.happy) {
            EXPECT_GT(highest, 0.15f) << "jumps";
        } else if (clip != clips.cheering) {
            EXPECT_LT(lowest, 0.03f) << "stands on the floor";
        }
    }
}

TEST_F(HumanoidClipsTest, TheWalkAlternatesLegsAndSwingsEachArmAgainstItsLeg) {
    const AnimationClip& walk = *clips.walk;
    for (float t : {0.25f, 0.75f}) {
        probe.Apply(walk, t);
        const float thighL = probe.LocalAngles(B::UpperLegL).x;
        const float thighR = probe.LocalAngles(B::UpperLegR).x;
        EXPECT_GT(std::abs(thighL - thighR), 40) << "legs apart at t " << t;
        // The product is negative only when the angles lie on opposite sides of zero, so two
        // thighs both swung forward fail even if they are 40 degrees apart.
        EXPECT_LT(thighL * thighR, 0) << "one forward, one back";
        // A thigh swung forward has the smaller x angle, while a hand further forward has the
        // larger z. With the left thigh at -25 and the right at 25, leftForward is true and the
        // right hand must be the one ahead.
        const bool leftForward = thighL < thighR;
        const float handL = probe.Centre(B::HandL).z;
        const float handR = probe.Centre(B::HandR).z;
        EXPECT_EQ(leftForward, handR > handL) << "the arm opposite the forward leg swings forward";
        EXPECT_GT(std::abs(handL - handR), 0.3f);
    }
    probe.Apply(walk, 0.25f);
    const bool leftFirst = probe.LocalAngles(B::UpperLegL).x < 0;
    probe.Apply(walk, 0.75f);
    EXPECT_NE(leftFirst, probe.LocalAngles(B::UpperLegL).x < 0) << "the other leg leads in the second step";
    for (float t = 0; t < 1; t += 0.05f) {
        probe.Apply(walk, t);
        EXPECT_LT(probe.FootClearance(), 0.03f) << "a foot carries the body at t " << t;
    }
}

TEST_F(HumanoidClipsTest, LoopsJoinUpSeamlessly) {
    for (const ClipPtr& clip : clips.All()) {
        if (!clip->loop()) continue;
        SCOPED_TRACE(clip->name());
        EXPECT_LT(MaxPoseDifference(*clip, 0.0f, 1.0f), 0.5f);
        // No jump anywhere in the loop either (the wrap included).
        float worst = 0;
        // Comparing neighbours a hundredth apart catches a jump in the middle of the clip, which
        // the comparison of the two ends cannot see.
        for (float t = 0; t < 1.0f; t += 0.01f)
            worst = std::max(worst, MaxPoseDifference(*clip, t, t + 0.01f));
        EXPECT_LT(worst, 8.0f) << "degrees in a hundredth of the loop";
    }
}

TEST_F(HumanoidClipsTest, HitReactionsSnapTheHeadRoundAndComeBack) {
    float peakNormal = 0;
    float peakMega = 0;
    float lowestMega = 9;
    // Only the first 30 percent of each clip is searched, so a head that turns late fails even if
    // it turns far enough.
    for (float t = 0; t < 0.3f; t += 0.01f) {
        peakNormal = std::max(peakNormal, HeadAngles(*clips.getNormalSlap, t).y);
        peakMega = std::max(peakMega, HeadAngles(*clips.getMegaSlap, t).y);
    }
    for (float t = 0; t < 0.6f; t += 0.01f)
        lowestMega = std::min(lowestMega, Joint(*clips.getMegaSlap, t, B::Pelvis).y);
    EXPECT_GT(peakNormal, 40) << "head turned to the body's right";
    // The margin is taken from the measured normal peak: if that is 45 degrees, the mega slap must
    // pass 60.
    EXPECT_GT(peakMega, peakNormal + 15) << "a mega slap throws it further";
    EXPECT_LT(lowestMega, 0.9f) << "knees buckle";
    for (const ClipPtr& c : {clips.getNormalSlap, clips.getMegaSlap})
        EXPECT_LT(MaxPoseDifference(*c, 0.0f, 1.0f), 0.5f) << c->name();
}

TEST_F(HumanoidClipsTest, ShowPosesLookTheirPart) {
    // Taken as a number right away, because the Apply calls below replace the idle pose in the
    // probe.
    const float headAtRest = [&] {
        probe.Apply(*clips.idle, 0);
        return probe.Centre(B::Head).y;
    }();
    // Win: a double-biceps flex, fists up by the head.
    for (float t : {0.0f, 0.3f, 0.6f}) {
        probe.Apply(*clips.win, t);
        EXPECT_GT(probe.Centre(B::HandR).y, 1.75f);
        EXPECT_GT(probe.Centre(B::HandL).y, 1.75f);
        EXPECT_GT(std::abs(probe.Centre(B::HandR).x - probe.Centre(B::HandL).x), 0.9f) << "arms out wide";
    }
    // Happy: fists over the head at the top of a jump.
    probe.Apply(*clips.happy, 0.35f);
    EXPECT_GT(probe.Centre(B::HandR).y, headAtRest + 0.3f);
    EXPECT_GT(probe.Joint(B::Pelvis).y, 1.15f);
    // Sad: head hanging, hands down.
    probe.Apply(*clips.sad, 0.25f);
    EXPECT_LT(probe.Centre(B::Head).y, headAtRest - 0.05f);
    EXPECT_GT(probe.Centre(B::Head).z, 0.12f) << "bowed forward";
    EXPECT_LT(probe.Centre(B::HandR).y, 1.05f);
    // Idle1: hands on the hips.
    probe.Apply(*clips.screenIdles[1], 0.5f);
    for (B hand : {B::HandL, B::HandR}) {
        const Vec3 palm = probe.Centre(hand);
        EXPECT_NEAR(palm.y, 1.1f, 0.15f) << "at waist height";
        EXPECT_LT(std::abs(palm.x), 0.42f) << "in by the hips";
    }
    // The two screen idles differ.
    Pose a, b;
    clips.screenIdles[0]->Sample(0.5f, a);
    clips.screenIdles[1]->Sample(0.5f, b);
    // glm::angle gives radians and nothing converts them here, so the right lower arm must differ
    // by about 57 degrees between the two idles.
    EXPECT_GT(
        glm::angle(a.rotations[BoneIndex(B::LowerArmR)] * glm::inverse(b.rotations[BoneIndex(B::LowerArmR)])),
        1.0f);
}

TEST_F(HumanoidClipsTest, TheCrowdClapsRalliesAndCheers) {
    // Two hands of this radius meet when their centres are two radii apart; the 0.03 on top is the
    // tolerance.
    const float touching = 2 * probe.rig().Primitive(B::HandR).radius + 0.03f;
    const float apart = glm::length(Palm(*clips.clapping, 0, B::HandR) - Palm(*clips.clapping, 0, B::HandL));
    const float clap =
        glm::length(Palm(*clips.clapping, 0.5f, B::HandR) - Palm(*clips.clapping, 0.5f, B::HandL));
    EXPECT_GT(apart, 0.3f);
    EXPECT_LT(clap, touching) << "hands meet";
    EXPECT_GT(Palm(*clips.clapping, 0.5f, B::HandR).z, 0.25f) << "in front of the chest";

    const float low = Palm(*clips.raylling, 0.0f, B::HandR).y;
    const float high = Palm(*clips.raylling, 0.5f, B::HandR).y;
    EXPECT_GT(high, 2.2f) << "the fist thrust overhead";
    EXPECT_GT(high - low, 0.2f) << "pumping";
    for (float t : {0.0f, 0.25f, 0.5f}) {
        EXPECT_GT(Palm(*clips.cheering, t, B::HandR).y, 2.0f);
        EXPECT_GT(Palm(*clips.cheering, t, B::HandL).y, 2.0f);
    }
}

} // namespace
} // namespace heft::test
