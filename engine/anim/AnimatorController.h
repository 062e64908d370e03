#pragma once
// The definition of an animation state machine, built in code once per body model and shared by
// every animator that plays it: the bones it poses (by object name under the animator), its
// parameters, and its layers of states and transitions.
//
// A state plays one clip, or blends clips along a float parameter (a 1-D blend: idle at 0, walk
// at 1 for a "pace" parameter). A transition leaves a state (or any state) when all its conditions hold
// and, if it has an exit time, once the state has played that far; it cross-fades over
// `duration` seconds. Triggers stay set until a transition uses them. Layers after the first
// override it on their bones by their weight.
//
//   auto c = std::make_shared<AnimatorController>(HumanoidRig::BoneNames());
//   const int jump = c->AddParameter("Jump", ParameterType::Trigger);
//   const int idle = c->AddState(0, "Idle", clips.idle);
//   const int leap = c->AddState(0, "Leap", clips.leap);
//   c->AddTransition(0, kAnyState, leap).When(jump);
//   c->AddTransition(0, leap, idle).AfterExitTime(1.0f);

#include "engine/anim/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace heft {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline constexpr int kAnyState = -1;

struct AnimatorParameter {
    std::string name;
    ParameterType type;
    float defaultValue; // ints and bools as floats
};

struct AnimatorCondition {
    int parameter;
    ConditionMode mode;
    float threshold;
};

struct AnimatorTransition {
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the state being left
    float duration = 0.1f; // cross-fade, seconds
    bool toSelf = false;   // an any-state transition may restart the state it leaves

    // If / IfNot for triggers and bools; the others compare floats and ints.
    AnimatorTransition& When(int parameter, ConditionMode mode = ConditionMode::If, float threshold = 0);
    AnimatorTransition& AfterExitTime(float normalizedTime);
    AnimatorTransition& Fade(float seconds);
    AnimatorTransition& CanRestartItself();
};

struct BlendMotion {
    ClipPtr clip;
    float threshold; // the parameter value at which this clip plays alone
};

struct AnimatorState {
    std::string name;
    std::vector<BlendMotion> motions; // one for a plain state; thresholds ascending for a blend
    int blendParameter = -1;          // float parameter of a blend; -1 for a plain state
    float speed = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f; // ignored for the first layer
    BoneMask mask = kAllBones;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

class AnimatorController {
public:
    explicit AnimatorController(std::vector<std::string> boneNames);

    int AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    // Layer 0 exists from the start.
    int AddLayer(std::string name, float weight = 1.0f, BoneMask mask = kAllBones);
    int AddState(int layer, std::string name, ClipPtr clip, float speed = 1.0f);
    int AddBlendState(int layer, std::string name, int floatParameter, std::vector<BlendMotion> motions,
                      float speed = 1.0f);
    void SetDefaultState(int layer, int state);
    // The reference is valid until the next AddTransition on that layer.
    AnimatorTransition& AddTransition(int layer, int from, int to);

    const std::vector<std::string>& bones() const { return bones_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const; // -1 when missing
    int FindState(int layer, std::string_view name) const;

private:
    bool ValidLayer(int layer, const char* what) const;

    std::vector<std::string> bones_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    AnimatorTransition discarded_; // handed out for a transition that could not be added
};

} // namespace heft
