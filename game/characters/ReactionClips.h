#pragma once
// The humanoid's reactions and poses for show: taking a normal or a mega slap (the head snaps to
// the body's right, as a right-hand slap lands on its left cheek), the winner's flexing, and the
// poses of characters on the screens: two idles, sad and happy.

#include "engine/anim/AnimationClip.h"

class ReactionClips {
public:
    static heft::ClipPtr GetNormalSlap(); // 1.0 s: head snaps round, a flinch, back to the stance
    static heft::ClipPtr GetMegaSlap();   // 1.8 s: whipped round, staggers, knees buckle, recovers
    static heft::ClipPtr Win();           // 1.6 s loop: double-biceps flex with a bounce
    // 0: a proud stance looking about (3.0 s loop); 1: hands on hips (3.2 s loop).
    static heft::ClipPtr ScreenIdle(int variant);
    static heft::ClipPtr Sad();   // 3.0 s loop: slumped, head hanging, a slow shake
    static heft::ClipPtr Happy(); // 1.0 s loop: jumping with both fists up
};
