/*
 * Builds the state machines that choose which shared clip a humanoid body plays. Each builder
 * takes its clips from HumanoidClips::Shared(), declares parameters, adds states on layer 0 and,
 * where triggers drive it, links them with transitions. The public accessors keep each result in a
 * function-local static, so a graph is built on its first request and later callers get the same
 * one. Ptr points to a const controller, so callers cannot alter the shared graph through it.
 */
#include "game/characters/HumanoidControllers.h"

#include "engine/anim/HumanoidRig.h"
#include "game/characters/HumanoidClips.h"

#include <string>
#include <tuple>

using namespace heft;

namespace {

constexpr float kBackToIdle = 0.25f; // seconds of cross-fade when a one-shot clip ends

std::shared_ptr<AnimatorController> NewController() {
    return std::make_shared<AnimatorController>(HumanoidRig::BoneNames());
}

HumanoidControllers::Ptr BuildWalker() {
    const HumanoidClips& clips = HumanoidClips::Shared();
    auto c = NewController();
    const int velocity = c->AddParameter("velocity", ParameterType::Float);
    const int rotate = c->AddParameter("rotate", ParameterType::Trigger);
    const int move = c->AddParameter("move", ParameterType::Trigger);
    const int locomotion =
        c->AddBlendState(0, "Locomotion", velocity, {{clips.idle, 0.0f}, {clips.walk, 1.0f}});
    const int spin = c->AddState(0, "Spin", clips.spin);
    c->AddTransition(0, kAnyState, spin).When(rotate).Fade(0.1f);
    // Spin is a looping clip and this transition has no exit time, so the body keeps spinning
    // until "move" fires.
    c->AddTransition(0, spin, locomotion).When(move).Fade(0.15f);
    return c;
}

HumanoidControllers::Ptr BuildFighter() {
    const HumanoidClips& clips = HumanoidClips::Shared();
    auto c = NewController();
    const int normal = c->AddParameter("NormalSlap", ParameterType::Trigger);
    const int normalId = c->AddParameter("IDNormalSlap", ParameterType::Int);
    const int mega = c->AddParameter("MegaSlap", ParameterType::Trigger);
    const int megaId = c->AddParameter("IDMegaSlap", ParameterType::Int);
    const int getNormal = c->AddParameter("GetNormalSlap", ParameterType::Trigger);
    const int getMega = c->AddParameter("GetMegaSlap", ParameterType::Trigger);
    const int win = c->AddParameter("Win", ParameterType::Trigger);
    const int idle = c->AddState(0, "Idle", clips.idle);
    for (std::size_t i = 0; i < clips.normalSlaps.size(); ++i) {
        const int s = c->AddState(0, "NormalSlap" + std::to_string(i), clips.normalSlaps[i]);
        // Both conditions must hold, so the integer has to be set by the time the trigger is
        // evaluated. With "IDNormalSlap" at 2 only NormalSlap2 matches; a value outside 0 to 2
        // matches no state. Comparing as float is exact for such small integers.
        c->AddTransition(0, kAnyState, s)
            .When(normal)
            .When(normalId, ConditionMode::Equals, static_cast<float>(i))
            .Fade(0.1f);
        // Exit time 1 lets the slap play to its end before the fade, so events late in the clip
        // are not cut off by the return to idle.
        c->AddTransition(0, s, idle).AfterExitTime(1.0f).Fade(kBackToIdle);
    }
    for (std::size_t i = 0; i < clips.megaSlaps.size(); ++i) {
        const int s = c->AddState(0, "MegaSlap" + std::to_string(i), clips.megaSlaps[i]);
        c->AddTransition(0, kAnyState, s)
            .When(mega)
            .When(megaId, ConditionMode::Equals, static_cast<float>(i))
            .Fade(0.1f);
        c->AddTransition(0, s, idle).AfterExitTime(1.0f).Fade(kBackToIdle);
    }
    // Tuple deduction turns both string literals into const char*, which gives the two tuples the
    // same type, as a braced list in a range-for requires.
    for (const auto& [trigger, clip, name] : {std::tuple{getNormal, clips.getNormalSlap, "GetNormalSlap"},
                                              std::tuple{getMega, clips.getMegaSlap, "GetMegaSlap"}}) {
        const int s = c->AddState(0, name, clip);
        // Unlike the slaps, a reaction may restart itself, so a second hit during the first is
        // shown from the beginning.
        c->AddTransition(0, kAnyState, s).When(trigger).Fade(0.05f).CanRestartItself();
        c->AddTransition(0, s, idle).AfterExitTime(1.0f).Fade(kBackToIdle);
    }
    // Win gets no transition back to idle: it loops until another trigger or a direct Play takes
    // the body elsewhere.
    const int winning = c->AddState(0, "Win", clips.win);
    c->AddTransition(0, kAnyState, winning).When(win).Fade(0.3f);
    c->SetDefaultState(0, idle);
    return c;
}

HumanoidControllers::Ptr BuildScreenCharacter() {
    const HumanoidClips& clips = HumanoidClips::Shared();
    auto c = NewController();
    const int sad = c->AddParameter("Sad", ParameterType::Trigger);
    const int happy = c->AddParameter("Happy", ParameterType::Trigger);
    c->AddState(0, "Idle0", clips.screenIdles[0]);
    c->AddState(0, "Idle1", clips.screenIdles[1]);
    const int sadState = c->AddState(0, "Sad", clips.sad);
    const int happyState = c->AddState(0, "Happy", clips.happy);
    // Neither mood has a way back by trigger; returning to an idle means playing "Idle0" or
    // "Idle1" by name.
    c->AddTransition(0, kAnyState, sadState).When(sad).Fade(0.3f);
    c->AddTransition(0, kAnyState, happyState).When(happy).Fade(0.2f);
    return c;
}

// Has no parameters or transitions, so a spectator changes loop only when a state is played by
// name.
HumanoidControllers::Ptr BuildSpectator() {
    const HumanoidClips& clips = HumanoidClips::Shared();
    auto c = NewController();
    c->AddState(0, "Clapping", clips.clapping);
    c->AddState(0, "Raylling", clips.raylling);
    c->AddState(0, "Cheering", clips.cheering);
    return c;
}

} // namespace

HumanoidControllers::Ptr HumanoidControllers::Walker() {
    static const Ptr controller = BuildWalker();
    return controller;
}

HumanoidControllers::Ptr HumanoidControllers::Fighter() {
    static const Ptr controller = BuildFighter();
    return controller;
}

HumanoidControllers::Ptr HumanoidControllers::ScreenCharacter() {
    static const Ptr controller = BuildScreenCharacter();
    return controller;
}

HumanoidControllers::Ptr HumanoidControllers::Spectator() {
    static const Ptr controller = BuildSpectator();
    return controller;
}
