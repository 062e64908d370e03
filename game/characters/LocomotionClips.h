#pragma once
// The humanoid's everyday clips: the standing stance every other clip starts from and returns
// to, the breathing idle, the walk cycle, and the arms-out pose held while the body spins.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidPose.h"

class LocomotionClips {
public:
    // Standing at ease, a strongman's arms held a little out from the sides, knees soft.
    static heft::HumanoidPose Stance();

    static heft::ClipPtr Idle(); // 2.4 s loop: breathing, a slow look around
    static heft::ClipPtr Walk(); // 0.9 s loop: two steps, arms swinging against the legs
    static heft::ClipPtr Spin(); // 0.6 s loop: arms flung out while the body turns
};
