#pragma once
// The crowd's loops, played at slightly different speeds by each spectator: clapping, rallying
// with a fist pumped overhead ("Raylling", as the game's states are named) and cheering with both
// arms up.

#include "engine/anim/AnimationClip.h"

class CrowdClips {
public:
    static heft::ClipPtr Clapping(); // 0.5 s loop: one clap
    static heft::ClipPtr Raylling(); // 0.8 s loop: one fist pump
    static heft::ClipPtr Cheering(); // 0.7 s loop: arms up, swaying and hopping
};
