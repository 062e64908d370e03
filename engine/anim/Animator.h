#pragma once
// Plays an AnimatorController on the bones under its object: the bones are the descendants named
// as the controller's bones, found when the animator first runs (their rest pose is taken then).
// The AnimatorSystem advances every enabled animator once per frame by the frame's game time
// times `speed`, after the behaviours' Update, so parameters set in Update act in the same frame.
// A disabled animator leaves the pose alone (the ragdoll takes over).
//
// Animation events call behaviour methods by name when the playing clip's time passes the event's
// time: once per pass through it, also when a large step or a high speed jumps over it. They are
// sent after the frame's pose is written, in time order.
//
//   anim->AddEventListener("OnStep", this, &Walker::OnStep);
//   anim->SetInteger("Variant", 2);
//   anim->SetTrigger("Jump");

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace heft {

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float speed = 1.0f; // multiplies every state's speed; below 0 counts as 0

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // --- Parameters (an unknown name is reported once in the log and ignored) ---
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Plays the state from its start, without a fade, on the first layer that has it.
    void Play(std::string_view stateName);

    // --- The state of a layer ---
    const std::string& CurrentStateName(int layer = 0) const;
    // Normalised time of the current state, counting loops (2.25: a quarter into the third pass).
    double NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // --- Events: `target` must outlive the listener or remove it (its object's destruction
    // removes it) ---
    template <typename T>
    void AddEventListener(std::string function, T* target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        listeners_.push_back(Listener{std::move(function), target, static_cast<Method>(method)});
    }
    void RemoveEventListeners(const Behaviour* target);
    // Drops listeners and bones that belong to an object being destroyed.
    void Forget(const GameObject& object);

    // Advances by `seconds` of game time (before `speed`) and poses the bones.
    void Advance(float seconds);
    // Finds the bones again (after the rig under the animator changed).
    void Rebind();

protected:
    void OnCloned(const CloneMap& map) override;

private:
    using Method = void (Behaviour::*)();
    struct Listener {
        std::string function;
        Behaviour* target;
        Method method;
    };
    struct Bone {
        Transform* transform = nullptr;
        Quat restRotation{1, 0, 0, 0};
        Vec3 restPosition{0.0f};
        int parentBone = -1; // the nearest bone above it, -1 for none
    };
    struct LayerState {
        int state = 0;
        double time = 0; // normalised, counting loops
        Pose output;     // this layer's pose last frame
        Pose fadeFrom;   // the pose when the current cross-fade began
        float fadeElapsed = 0;
        float fadeDuration = 0; // 0: not fading
    };
    static constexpr int kMaxPendingEvents = 32;

    void ResetState();
    int Parameter(std::string_view name, ParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void EvaluateTransitions(int layerIndex);
    void Enter(LayerState& layer, int state, float fade);
    float StateLength(const AnimatorState& state) const;
    // The clip whose events the state sends: the one of largest weight in a blend.
    const AnimationClip* DominantClip(const AnimatorState& state) const;
    void AdvanceLayer(int layerIndex, float seconds);
    void SampleLayer(int layerIndex);
    void SampleState(const AnimatorState& state, float normalizedTime, Pose& pose) const;
    void WritePose(const Pose& pose, BoneMask mask);
    void SendEvents();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_; // per parameter; ints and bools as floats
    std::vector<LayerState> layers_;
    std::vector<Bone> bones_;
    std::vector<Listener> listeners_;
    std::array<const AnimationEvent*, kMaxPendingEvents> pending_{};
    int pendingCount_ = 0;
    bool bound_ = false;                        // the bones were looked up
    mutable std::vector<std::string> reported_; // unknown names already logged
};

} // namespace heft
