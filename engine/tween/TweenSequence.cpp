/*
 * Forwards each chained call to the tween manager under this handle's id; no part of the time line
 * is kept here. On a handle without a manager the calls do nothing and still return the handle, so
 * a chain runs through without checks. Order matters, since appends and joins are placed relative
 * to what earlier calls put down.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"

namespace heft {

namespace {
using Placement = TweenManager::Placement;

// A tween of another engine's tween system is no handle here: the manager reports it as stale.
void Place(TweenManager* manager, TweenId sequence, const TweenManager* itemManager, TweenId item,
           Placement placement, float seconds = 0) {
    if (manager) manager->Place(sequence, itemManager == manager ? item : TweenId{}, placement, seconds);
}
} // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    Place(manager_, id_, tween.manager(), tween.id(), Placement::Append);
    return *this;
}

TweenSequence& TweenSequence::Append(const TweenSequence& sequence) {
    Place(manager_, id_, sequence.manager(), sequence.id(), Placement::Append);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    Place(manager_, id_, tween.manager(), tween.id(), Placement::Join);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    Place(manager_, id_, tween.manager(), tween.id(), Placement::Insert, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (manager_) manager_->AppendInterval(id_, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    // The negative time stands for the current end of the time line. InsertCallback clamps its
    // times to 0, so a caller's -2 means the start and is not taken for this marker.
    if (manager_) manager_->AddCallback(id_, -1.0f, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (manager_) manager_->AddCallback(id_, std::max(0.0f, seconds), std::move(callback));
    return *this;
}

float TweenSequence::Duration() const {
    return manager_ ? manager_->Duration(id_) : 0.0f;
}

} // namespace heft
