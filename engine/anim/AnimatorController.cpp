/*
 * Fills the tables of a state machine: parameters, layers, and each layer's states and
 * transitions. Adding a parameter, layer or state appends it and returns its index, which later
 * calls take, so a layer must exist before its states, a state before its transitions, and a float
 * parameter before the blend that reads it. Rejected input is logged, and the caller gets -1, an
 * existing index or a spare transition to carry on with.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace heft {

AnimatorTransition& AnimatorTransition::When(int parameter, ConditionMode mode, float threshold) {
    conditions.push_back(AnimatorCondition{parameter, mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::Fade(float seconds) {
    duration = std::max(seconds, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::CanRestartItself() {
    toSelf = true;
    return *this;
}

AnimatorController::AnimatorController(std::vector<std::string> boneNames) : bones_(std::move(boneNames)) {
    // Names past the limit are cut from the end, so the remaining bones keep their indices.
    if (bones_.size() > static_cast<std::size_t>(kMaxBones)) {
        Log::Error("animator controller: {} bones, only the first {} are posed", bones_.size(), kMaxBones);
        bones_.resize(static_cast<std::size_t>(kMaxBones));
    }
    // States can go on layer 0 without an AddLayer call; the first AddLayer therefore returns 1.
    layers_.push_back(AnimatorLayer{"Base", 1.0f, kAllBones, {}, {}, 0});
}

int AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
    // A second definition returns the first one's index; its own type and default value are
    // dropped.
    if (const int existing = FindParameter(name); existing >= 0) {
        Log::Error("animator controller: parameter '{}' is defined twice; keeping the first", name);
        return existing;
    }
    // A trigger starts unset, whatever default was passed.
    parameters_.push_back(
        AnimatorParameter{std::move(name), type, type == ParameterType::Trigger ? 0 : defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddLayer(std::string name, float weight, BoneMask mask) {
    layers_.push_back(AnimatorLayer{std::move(name), std::clamp(weight, 0.0f, 1.0f), mask, {}, {}, 0});
    return static_cast<int>(layers_.size()) - 1;
}

bool AnimatorController::ValidLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    Log::Error("animator controller: {} on layer {}, which does not exist", what, layer);
    return false;
}

int AnimatorController::AddState(int layer, std::string name, ClipPtr clip, float speed) {
    if (!ValidLayer(layer, "a state")) return -1;
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    states.push_back(AnimatorState{std::move(name), {BlendMotion{std::move(clip), 0}}, -1, speed});
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::AddBlendState(int layer, std::string name, int floatParameter,
                                      std::vector<BlendMotion> motions, float speed) {
    if (!ValidLayer(layer, "a blend state")) return -1;
    // The range test comes first because the type test indexes parameters_. On failure the state
    // is still added, with -1 as its parameter, so the indices of later states don't shift.
    if (floatParameter < 0 || floatParameter >= static_cast<int>(parameters_.size()) ||
        parameters_[static_cast<std::size_t>(floatParameter)].type != ParameterType::Float) {
        Log::Error("animator controller: blend state '{}' needs a float parameter", name);
        floatParameter = -1;
    }
    // Clips given as walk at 1, idle at 0 are stored as idle, walk, the ascending order
    // AnimatorState asks for.
    std::sort(motions.begin(), motions.end(),
              [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    states.push_back(AnimatorState{std::move(name), std::move(motions), floatParameter, speed});
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state) {
    if (!ValidLayer(layer, "a default state")) return;
    auto& l = layers_[static_cast<std::size_t>(layer)];
    // The state must already be on the layer. A rejected call keeps the earlier default, which is
    // 0, the first state added, if none was set.
    if (state < 0 || state >= static_cast<int>(l.states.size())) {
        Log::Error("animator controller: default state {} is not on layer '{}'", state, l.name);
        return;
    }
    l.defaultState = state;
}

AnimatorTransition& AnimatorController::AddTransition(int layer, int from, int to) {
    // Resetting discarded_ drops what was chained onto it after an earlier failure. The caller can
    // still chain When or Fade, without effect on the layer.
    if (!ValidLayer(layer, "a transition")) return discarded_ = AnimatorTransition{};
    auto& l = layers_[static_cast<std::size_t>(layer)];
    const int count = static_cast<int>(l.states.size());
    // kAnyState (-1) passes as a source but not as a target: with 2 states, `from` may be -1 to 1
    // and `to` 0 or 1.
    if (from < kAnyState || from >= count || to < 0 || to >= count) {
        Log::Error("animator controller: transition {} -> {} on layer '{}' names a missing state", from, to,
                   l.name);
        return discarded_ = AnimatorTransition{};
    }
    l.transitions.push_back(AnimatorTransition{});
    l.transitions.back().from = from;
    l.transitions.back().to = to;
    return l.transitions.back();
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    // Adding a state doesn't check for a repeated name; the first match is the one found.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace heft
