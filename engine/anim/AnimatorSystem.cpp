/*
 * Keeps two lists: the animators that play, which Update advances in order, and the tracked ones,
 * which are told of destroyed objects whether they play or not. Animators may join or leave while
 * the pass runs, so the loop works with a count taken beforehand and with empty slots in place of
 * removals.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace heft {

AnimatorSystem::AnimatorSystem() {
    animators_.reserve(64);
    tracked_.reserve(64);
}

AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::Track(Animator& animator) {
    if (std::find(tracked_.begin(), tracked_.end(), &animator) == tracked_.end())
        tracked_.push_back(&animator);
}

void AnimatorSystem::Untrack(Animator& animator) {
    std::erase(tracked_, &animator);
    // Leaves the playing list too, so neither list keeps the pointer.
    Remove(animator);
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during the pass would shift the later animators down one slot, and the loop would
    // skip one.
    if (updating_)
        *it = nullptr;
    else
        animators_.erase(it);
}

std::size_t AnimatorSystem::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::Update() {
    const float dt = engine().time.deltaTime;
    updating_ = true;
    // Animators enabled by an event handler wait for the next frame.
    const std::size_t count = animators_.size();
    // Goes by index because an Add during the pass may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    updating_ = false;
    std::erase(animators_, nullptr);
}

void AnimatorSystem::OnObjectDestroyed(GameObject& object) {
    for (Animator* a : tracked_)
        a->Forget(object);
}

void AnimatorSystem::Dump(nlohmann::json& root) const {
    // Made an array explicitly, so that having no animators gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const Animator* a : animators_)
        if (a) list.push_back({{"object", a->gameObject().name}, {"state", a->CurrentStateName()}});
    root["animators"] = list;
}

} // namespace heft
