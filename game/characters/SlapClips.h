#pragma once
// The duel's slaps: three normal slaps and eight mega slaps. Each winds up, swings through the
// hit in front of the face height of an opponent standing about 0.9 units ahead, follows through
// and recovers to the stance. Each carries two events: "OnSlapHit" at the moment the palm lands
// and "EndTurn" once the slap is over (the fighter's voice).

#include "engine/anim/AnimationClip.h"

class SlapClips {
public:
    static constexpr int kNormalCount = 3;
    static constexpr int kMegaCount = 8;

    // 0: right forehand, 1: left forehand, 2: right backhand.
    static heft::ClipPtr Normal(int variant);
    // 0: spinning, 1: leaping, 2: two-handed clap, 3: overhead chop, 4: windmill, 5: lunging,
    // 6: spinning backhand, 7: stomp and slam.
    static heft::ClipPtr Mega(int variant);
    // Normalised time of a clip's "OnSlapHit" event (-1 without one).
    static float HitTime(const heft::AnimationClip& clip);
};
