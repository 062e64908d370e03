/*
 * Holds a pose function together with its time-sorted events, and makes the length positive so
 * that playback can divide by it.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace heft {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop, Sampler sampler)
    : name_(std::move(name)), length_(lengthSeconds), loop_(loop), sampler_(std::move(sampler)) {
    // Written as a negation so that NaN is caught too, along with zero and negatives.
    if (!(length_ > 0)) {
        Log::Error("animation clip '{}': length {} s is not positive; using 1 s", name_, length_);
        length_ = 1;
    }
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function) {
    const AnimationEvent e{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(function)};
    // upper_bound puts an event after those of equal time, so ties keep the order they were added
    // in.
    const auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                                     [](float t, const AnimationEvent& other) { return t < other.time; });
    events_.insert(at, e);
    return *this;
}

void AnimationClip::Sample(float normalizedTime, Pose& pose) const {
    // Resetting first means the sampler need only write the bones it moves.
    pose = Pose();
    if (sampler_) sampler_(normalizedTime, pose);
}

} // namespace heft
