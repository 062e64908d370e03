#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"

namespace heft {

namespace {
using Placement = TweenManager::Placement;

void Place(TweenId sequence, TweenId item, Placement placement, float seconds = 0) {
    if (TweenManager* m = TweenManager::Instance()) m->Place(sequence, item, placement, seconds);
}
} // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    Place(id_, tween.id(), Placement::Append);
    return *this;
}

TweenSequence& TweenSequence::Append(const TweenSequence& sequence) {
    Place(id_, sequence.id(), Placement::Append);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    Place(id_, tween.id(), Placement::Join);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    Place(id_, tween.id(), Placement::Insert, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Instance()) m->AppendInterval(id_, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Instance()) m->AddCallback(id_, -1.0f, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Instance())
        m->AddCallback(id_, std::max(0.0f, seconds), std::move(callback));
    return *this;
}

float TweenSequence::Duration() const {
    const TweenManager* m = TweenManager::Instance();
    return m ? m->Duration(id_) : 0.0f;
}

} // namespace heft
