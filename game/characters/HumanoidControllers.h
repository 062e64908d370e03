#pragma once
// The stock state machines of the game's humanoid bodies, built once and shared (the game may
// build its own from HumanoidClips). Names of states, parameters and events:
//
// Walker (the hole game's character): "Locomotion" blends Idle (0) and Walk (1) by the float
//   "velocity"; trigger "rotate" enters "Spin" from any state, trigger "move" returns.
// Fighter (the duel): "Idle"; triggers "NormalSlap" with integer "IDNormalSlap" (0-2) and
//   "MegaSlap" with integer "IDMegaSlap" (0-7) play "NormalSlap<n>" / "MegaSlap<n>", whose events
//   are "OnSlapHit" and "EndTurn"; triggers "GetNormalSlap" and "GetMegaSlap" play the hit
//   reactions; trigger "Win" plays "Win" (a loop). Slaps and reactions return to "Idle".
// Screen character: "Idle0" and "Idle1" (Play them by name), triggers "Sad" and "Happy".
// Spectator: "Clapping", "Raylling" and "Cheering" (Play them by name).

#include "engine/anim/AnimatorController.h"

#include <memory>

class HumanoidControllers {
public:
    using Ptr = std::shared_ptr<const heft::AnimatorController>;

    static Ptr Walker();
    static Ptr Fighter();
    static Ptr ScreenCharacter();
    static Ptr Spectator();
};
