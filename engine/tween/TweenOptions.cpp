/*
 * Forwards each chained setting from a handle to its TweenManager along with the id, then returns
 * the handle as its own type so the chain can go on. Handles hold no settings: the manager checks
 * the id on each call, so stale handles fall through there, while empty ones stop at the null test
 * here.
 */
#include "engine/tween/TweenOptions.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace heft {

template <typename Self>
bool TweenOptions<Self>::IsActive() const {
    return manager_ && manager_->IsActive(id_);
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(Ease ease) {
    if (manager_) manager_->SetEase(id_, Easing::Of(ease));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(Ease ease, float a, float b) {
    // Builds the Easing directly to carry a and b, where the overload above takes what Easing::Of
    // gives.
    if (manager_) manager_->SetEase(id_, Easing{ease, a, b});
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(const EaseCurve& curve) {
    // The curve takes precedence over the ease until a later SetEase with an Ease switches back.
    if (manager_) manager_->SetCurve(id_, curve);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
    if (manager_) manager_->SetDelay(id_, seconds);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
    if (manager_) manager_->SetLoops(id_, loops, type);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetUpdate(Clock clock) {
    if (manager_) manager_->SetClock(id_, clock);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::OnUpdate(std::function<void()> callback) {
    if (manager_) manager_->SetOnUpdate(id_, std::move(callback));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::OnComplete(std::function<void()> callback) {
    if (manager_) manager_->SetOnComplete(id_, std::move(callback));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetTarget(const void* target) {
    if (manager_) manager_->SetTarget(id_, target);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetLink(GameObject& object) {
    if (manager_) manager_->SetLink(id_, &object);
    return self();
}

template <typename Self>
void TweenOptions<Self>::Kill(bool complete) {
    if (manager_) manager_->Kill(id_, complete);
}

// The member bodies live in this .cpp, so each handle type needs its instantiation here or its
// users fail to link.
template class TweenOptions<Tween>;
template class TweenOptions<TweenSequence>;

} // namespace heft
