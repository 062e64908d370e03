/*
 * Turns a shared controller definition into motion on one object's bones. Each Advance takes the
 * layers in order: it picks a transition, moves the state's time on, samples the clips and blends
 * the result over the layers below, then writes the bones and sends the events that came due. The
 * parameter setters only store floats in values_, which transitions and blends read on the next
 * Advance. values_ and layers_ follow the controller's own order and are rebuilt together whenever
 * the controller changes, so indices from the definition can be used on them directly.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace heft {

namespace {

// Depth first, each child before its own subtree, and the root itself is not tested. When several
// descendants share a name, the first one met this way wins.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

const char* TypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "integer";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    ResetState();
}

// Copies the setup but not the playback: the copy starts in the default states with default
// parameters, and looks up bones under its own object. The listeners still hold the original's
// targets until OnCloned remaps them.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), controller_(other.controller_), listeners_(other.listeners_) {
    ResetState();
}

void Animator::OnCloned(const CloneMap& map) {
    for (Listener& l : listeners_)
        l.target = map.Remap(l.target);
}

// Tracking lasts from Awake to OnDestroy, longer than the enabled span that OnEnable and OnDisable
// handle, so a disabled animator stays known to the system. A missing system is passed over
// silently here because OnEnable reports it.
void Animator::Awake() {
    if (AnimatorSystem* system = engine().GetSystem<AnimatorSystem>()) system->Track(*this);
}

void Animator::OnEnable() {
    if (AnimatorSystem* system = engine().GetSystem<AnimatorSystem>())
        system->Add(*this);
    else
        Log::Error("animator on '{}': the engine has no AnimatorSystem, so it will not play", name());
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = engine().GetSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::OnDestroy() {
    if (AnimatorSystem* system = engine().GetSystem<AnimatorSystem>()) system->Untrack(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetState();
}

// Parameters at their defaults, every layer at the start of its default state, bones to be found.
void Animator::ResetState() {
    // With no controller layers_ stays empty. Advance returns early on that, and the layer queries
    // fall back to an empty name, 0 or false.
    values_.clear();
    layers_.clear();
    bound_ = false;
    if (!controller_) return;
    // Filled before any layer is sampled below, because a blend state reads its parameter from
    // here.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.defaultValue);
    layers_.assign(controller_->layers().size(), LayerState{});
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Enter(layers_[i], controller_->layers()[i].defaultState, 0);
        // Gives the layer a real output pose at once, so that a transition taken in the very first
        // Advance fades from the default state's opening pose.
        SampleLayer(static_cast<int>(i));
    }
}

// --- Binding ---

void Animator::Rebind() {
    // Rest is whatever local rotation and position the bones have at this moment; later poses are
    // applied on top of it.
    bound_ = true;
    bones_.clear();
    if (!controller_) return;
    for (const std::string& boneName : controller_->bones()) {
        Bone bone;
        bone.transform = FindDescendant(transform(), boneName);
        if (bone.transform) {
            bone.restRotation = bone.transform->LocalRotation();
            bone.restPosition = bone.transform->LocalPosition();
        }
        // A bone that was not found still takes its slot, with a null transform. The index has to
        // match the controller's bone list, the pose's rotations and the mask bits.
        bones_.push_back(bone);
    }
    // A second pass, since a parent may come later in the list than its child. It climbs past
    // objects that are not bones: with hips (0) > spacer > spine (1), the spine gets parentBone 0.
    for (Bone& bone : bones_)
        for (const Transform* t = bone.transform ? bone.transform->Parent() : nullptr;
             t && bone.parentBone < 0; t = t->Parent())
            for (std::size_t k = 0; k < bones_.size(); ++k)
                if (bones_[k].transform == t) bone.parentBone = static_cast<int>(k);
}

// Reads each target's game object, so it has to run while the listeners' targets still exist.
// Bones are set to null rather than erased, which would shift the indices of those after them.
void Animator::Forget(const GameObject& object) {
    std::erase_if(listeners_, [&object](const Listener& l) { return &l.target->gameObject() == &object; });
    for (Bone& b : bones_)
        if (b.transform == &object.transform) b.transform = nullptr;
}

void Animator::RemoveEventListeners(const Behaviour* target) {
    std::erase_if(listeners_, [target](const Listener& l) { return l.target == target; });
}

// --- Parameters ---

int Animator::Parameter(std::string_view name, ParameterType type) const {
    if (!controller_) return -1;
    const int index = controller_->FindParameter(name);
    // A parameter of another type counts as missing: setters then do nothing and getters return
    // zero or false. The name is logged once per animator, in a list shared with Play's unknown
    // states.
    const bool ok = index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == type;
    if (!ok && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::Error("animator on '{}': no {} parameter '{}'", this->name(), TypeName(type), name);
    }
    return ok ? index : -1;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, ParameterType::Int); i >= 0)
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, ParameterType::Float); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, ParameterType::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int);
    // Rounds back from the stored float. Whole numbers up to 16,777,216 survive the trip exactly.
    return i >= 0 ? static_cast<int>(std::lround(values_[static_cast<std::size_t>(i)])) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

// --- States ---

void Animator::Play(std::string_view stateName) {
    if (!controller_) return;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const int state = controller_->FindState(static_cast<int>(l), stateName);
        if (state < 0) continue;
        // Only the state is switched here; the bones move at the next Advance. That Advance checks
        // transitions first, so one whose conditions already hold can leave this state before it
        // is ever sampled.
        Enter(layers_[l], state, 0);
        return;
    }
    if (std::find(reported_.begin(), reported_.end(), stateName) == reported_.end()) {
        reported_.emplace_back(stateName);
        Log::Error("animator on '{}': no state '{}' to play", name(), stateName);
    }
}

const std::string& Animator::CurrentStateName(int layer) const {
    // Static because the function returns a reference, which must stay valid for the fallback too.
    static const std::string none;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return none;
    const auto& states = controller_->layers()[static_cast<std::size_t>(layer)].states;
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    return state >= 0 && state < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(state)].name
               : none;
}

double Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layers_[static_cast<std::size_t>(layer)].time;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    // AdvanceLayer zeroes the duration when a fade is over, so it doubles as the flag for being in
    // one.
    return layers_[static_cast<std::size_t>(layer)].fadeDuration > 0;
}

void Animator::Enter(LayerState& layer, int state, float fade) {
    layer.state = state;
    layer.time = 0;
    // Fades from the pose last shown, even one halfway through another fade, so an interrupted
    // transition does not jump. The pose is frozen: the state being left stops advancing and sends
    // no more events.
    layer.fadeFrom = layer.output;
    layer.fadeElapsed = 0;
    layer.fadeDuration = fade;
}

// All conditions must hold, and an empty list holds at once. An index outside the parameters makes
// the transition impossible, which also lets EvaluateTransitions use the indices unchecked
// afterwards.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v != 0;
            break;
        case ConditionMode::IfNot:
            holds = v == 0;
            break;
        case ConditionMode::Greater:
            holds = v > c.threshold;
            break;
        case ConditionMode::Less:
            holds = v < c.threshold;
            break;
        case ConditionMode::Equals:
            // Exact comparison suits ints, which are stored as whole floats; a computed float
            // parameter may miss its threshold by a rounding error.
            holds = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = v != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions first, then those of the current state; the first that may go goes.
void Animator::EvaluateTransitions(int layerIndex) {
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorLayer& def = controller_->layers()[static_cast<std::size_t>(layerIndex)];
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : def.transitions) {
            const bool fromAny = t.from == kAnyState;
            if (fromAny != (pass == 0) || (!fromAny && t.from != layer.state)) continue;
            // Without this, an any-state transition on a bool that stays true would restart its
            // state every frame.
            if (fromAny && t.to == layer.state && !t.toSelf) continue;
            // The time counts loops and has not yet been advanced this frame. An exit time of 1
            // therefore holds from the first frame after a full pass, and keeps holding in later
            // loops.
            if (t.hasExitTime && layer.time < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only by the transition that is taken. Layers run in order, so a
            // trigger spent here is already off for the layers after this one.
            for (const AnimatorCondition& c : t.conditions)
                if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                    ParameterType::Trigger)
                    values_[static_cast<std::size_t>(c.parameter)] = 0;
            Enter(layer, t.to, t.duration);
            return;
        }
    }
}

float Animator::StateLength(const AnimatorState& state) const {
    // A state without clips counts as one second long, so its time still runs and exit times work.
    if (state.motions.empty()) return 1;
    if (state.blendParameter < 0 || state.motions.size() == 1)
        return state.motions.front().clip ? state.motions.front().clip->length() : 1.0f;
    // A blend runs all its clips in step: its length is the weighted mean of theirs.
    const float x = values_[static_cast<std::size_t>(state.blendParameter)];
    const auto& m = state.motions;
    if (x <= m.front().threshold) return m.front().clip->length();
    if (x >= m.back().threshold) return m.back().clip->length();
    for (std::size_t i = 1; i < m.size(); ++i)
        if (x <= m[i].threshold) {
            // With thresholds 0 and 1, lengths of 1.0 s and 0.6 s and a parameter of 0.25, w is
            // 0.25 and the length 0.75 + 0.15 = 0.9 s.
            const float w = (x - m[i - 1].threshold) / std::max(m[i].threshold - m[i - 1].threshold, 1e-6f);
            return m[i - 1].clip->length() * (1 - w) + m[i].clip->length() * w;
        }
    return m.back().clip->length();
}

// The nearest threshold has the largest weight in a linear blend; on a tie the earlier clip stays.
// Taking a single clip keeps two blended walks from both sending their footsteps.
const AnimationClip* Animator::DominantClip(const AnimatorState& state) const {
    if (state.motions.empty()) return nullptr;
    if (state.blendParameter < 0 || state.motions.size() == 1) return state.motions.front().clip.get();
    const float x = values_[static_cast<std::size_t>(state.blendParameter)];
    const BlendMotion* best = &state.motions.front();
    for (const BlendMotion& m : state.motions)
        if (std::abs(m.threshold - x) < std::abs(best->threshold - x)) best = &m;
    return best->clip.get();
}

void Animator::AdvanceLayer(int layerIndex, float seconds) {
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = controller_->layers()[static_cast<std::size_t>(layerIndex)]
                                     .states[static_cast<std::size_t>(layer.state)];
    const double before = layer.time;
    // Seconds become a fraction of the state's length: 0.1 s at state speed 2 over 0.8 s adds
    // 0.25. The lower bound on the length prevents a division by zero.
    const double after = before + static_cast<double>(seconds * std::max(state.speed, 0.0f)) /
                                      static_cast<double>(std::max(StateLength(state), 1e-4f));
    layer.time = after;
    if (layer.fadeDuration > 0) {
        // The fade follows the animator's speed but not the state's. It also counts the frame in
        // which the transition was taken, so a step as long as the fade finishes it at once.
        layer.fadeElapsed += seconds;
        if (layer.fadeElapsed >= layer.fadeDuration) layer.fadeDuration = 0;
    }
    const AnimationClip* clip = DominantClip(state);
    if (!clip || after <= before) return;
    // An event at time e fires in the frame whose span [before, after) holds e, on every pass.
    constexpr int kMaxPasses = 16; // a huge step fires each event at most this often
    // A clip that does not loop has only pass 0, though its time runs on past 1; an event at 1
    // fires once the time goes beyond it.
    const int firstPass = clip->loop() ? static_cast<int>(std::floor(before)) : 0;
    const int lastPass =
        clip->loop() ? std::min(static_cast<int>(std::floor(after)), firstPass + kMaxPasses - 1) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : clip->events()) {
            // From 0.9 to 1.2, an event at 0.1 is tested at 0.1 in pass 0 and at 1.1 in pass 1,
            // and fires for the second. Once the buffer is full, further events of this Advance
            // are dropped, whichever layer they come from.
            const double at = pass + static_cast<double>(e.time);
            if (at >= before && at < after && pendingCount_ < kMaxPendingEvents)
                pending_[static_cast<std::size_t>(pendingCount_++)] = &e;
        }
}

void Animator::SampleState(const AnimatorState& state, float t, Pose& pose) const {
    if (state.motions.empty()) {
        pose = Pose();
        return;
    }
    const auto& m = state.motions;
    if (state.blendParameter < 0 || m.size() == 1) {
        m.front().clip->Sample(t, pose);
        return;
    }
    const float x = values_[static_cast<std::size_t>(state.blendParameter)];
    std::size_t hi = 0;
    // Stops at the first clip whose threshold reaches the parameter. Thresholds 0, 1, 2 and a
    // value of 1.5 give hi = 2 and w = 0.5, halfway between the last two; values outside the range
    // play the end clip alone.
    while (hi < m.size() && m[hi].threshold < x)
        ++hi;
    if (hi == 0 || hi == m.size()) {
        m[hi == 0 ? 0 : m.size() - 1].clip->Sample(t, pose);
        return;
    }
    const float w = (x - m[hi - 1].threshold) / std::max(m[hi].threshold - m[hi - 1].threshold, 1e-6f);
    m[hi - 1].clip->Sample(t, pose);
    Pose other;
    m[hi].clip->Sample(t, other);
    pose.BlendTowards(other, w);
}

void Animator::SampleLayer(int layerIndex) {
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = controller_->layers()[static_cast<std::size_t>(layerIndex)]
                                     .states[static_cast<std::size_t>(layer.state)];
    const AnimationClip* clip = state.motions.empty() ? nullptr : state.motions.front().clip.get();
    const bool loop = clip && clip->loop();
    // A loop keeps the fraction, 2.25 becoming 0.25; any other clip holds its last pose, 1.4
    // becoming 1.
    const float t =
        static_cast<float>(loop ? layer.time - std::floor(layer.time) : std::clamp(layer.time, 0.0, 1.0));
    Pose target;
    SampleState(state, t, target);
    if (layer.fadeDuration > 0) {
        layer.output = layer.fadeFrom;
        // The ratio stays below 1, because AdvanceLayer has already ended any fade that reached
        // its duration.
        layer.output.BlendTowards(target, layer.fadeElapsed / layer.fadeDuration);
    } else {
        layer.output = target;
    }
}

void Animator::WritePose(const Pose& pose, BoneMask mask) {
    // Every bone first, then each written subtree marked once from its topmost written bone.
    const auto written = [&](int i) {
        return i >= 0 && bones_[static_cast<std::size_t>(i)].transform && (mask & (BoneMask{1} << i));
    };
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        if (!written(static_cast<int>(i))) continue;
        // The clip's rotation is applied within the bone's rest frame, so an identity rotation
        // leaves the bone at rest. Only bone 0 also takes a position.
        b.transform->SetLocalRotationUnmarked(b.restRotation * pose.rotations[i]);
        if (i == 0) b.transform->SetLocalPositionUnmarked(b.restPosition + pose.rootOffset);
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        if (!written(static_cast<int>(i))) continue;
        // Checks the live hierarchy too, since a bone may have been moved under another parent
        // after Rebind. In a chain of hips, spine and head only the hips are marked; a bone whose
        // parent bone was forgotten marks itself.
        const bool markedAbove =
            written(b.parentBone) &&
            b.transform->IsChildOf(*bones_[static_cast<std::size_t>(b.parentBone)].transform);
        if (!markedAbove) b.transform->MarkChanged();
    }
}

void Animator::Advance(float seconds) {
    if (layers_.empty()) return;
    // Left until the first Advance, so the rig can be built after the controller is set.
    if (!bound_) Rebind();
    const float scaled = std::max(seconds, 0.0f) * std::max(speed, 0.0f);
    pendingCount_ = 0;
    BoneMask written = 0;
    Pose composed;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int index = static_cast<int>(i);
        // The order matters: a state entered here is advanced and sampled in the same frame, and
        // the fade is stepped before it is blended.
        EvaluateTransitions(index);
        AdvanceLayer(index, scaled);
        SampleLayer(index);
        const AnimatorLayer& def = controller_->layers()[i];
        if (i == 0) {
            composed = layers_[i].output;
        } else {
            composed.BlendTowards(layers_[i].output, def.weight, def.mask);
        }
        written |= i == 0 ? kAllBones : def.mask;
    }
    WritePose(composed, written);
    // Last, so listeners see the finished pose and may change parameters or the controller without
    // disturbing the layer loop. What they set acts from the next Advance.
    SendEvents();
}

void Animator::SendEvents() {
    // A listener may swap the controller; keep this one (and its events) alive meanwhile.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const int count = pendingCount_;
    pendingCount_ = 0;
    for (int e = 0; e < count; ++e) {
        const AnimationEvent& event = *pending_[static_cast<std::size_t>(e)];
        // By index and by value of the call: a listener may add or remove listeners.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].function != event.function) continue;
            Behaviour* target = listeners_[i].target;
            const Method method = listeners_[i].method;
            // Checked at each call, so a target disabled by an earlier listener in the same frame
            // is skipped. The event is not kept for it.
            if (target->isActiveAndEnabled()) (target->*method)();
        }
    }
}

} // namespace heft
