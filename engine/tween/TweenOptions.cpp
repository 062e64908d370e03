#include "engine/tween/TweenOptions.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace heft {

namespace {
// Handles outlive engines in tests and at shut-down; without a tween system they do nothing.
TweenManager* Manager() {
    return TweenManager::Instance();
}
} // namespace

template <typename Self>
bool TweenOptions<Self>::IsActive() const {
    const TweenManager* m = Manager();
    return m && m->IsActive(id_);
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) m->SetEase(id_, Easing::Of(ease));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(Ease ease, float a, float b) {
    if (TweenManager* m = Manager()) m->SetEase(id_, Easing{ease, a, b});
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetEase(const EaseCurve& curve) {
    if (TweenManager* m = Manager()) m->SetCurve(id_, curve);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
    if (TweenManager* m = Manager()) m->SetDelay(id_, seconds);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
    if (TweenManager* m = Manager()) m->SetLoops(id_, loops, type);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetUpdate(Clock clock) {
    if (TweenManager* m = Manager()) m->SetClock(id_, clock);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->SetOnUpdate(id_, std::move(callback));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->SetOnComplete(id_, std::move(callback));
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetTarget(const void* target) {
    if (TweenManager* m = Manager()) m->SetTarget(id_, target);
    return self();
}

template <typename Self>
Self& TweenOptions<Self>::SetLink(GameObject& object) {
    if (TweenManager* m = Manager()) m->SetLink(id_, &object);
    return self();
}

template <typename Self>
void TweenOptions<Self>::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->Kill(id_, complete);
}

template class TweenOptions<Tween>;
template class TweenOptions<TweenSequence>;

} // namespace heft
