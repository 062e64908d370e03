#pragma once
// A procedural clip: a function from normalised time (0..1 over the clip's length) to a pose,
// plus animation events at normalised times. Clips are immutable once built and shared between
// controllers and animators.

#include "engine/anim/Pose.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heft {

struct AnimationEvent {
    float time;           // normalised, 0..1
    std::string function; // the listener name it calls (Animator::AddEventListener)
};

class AnimationClip {
public:
    // Writes the pose at a normalised time; the pose starts at rest (every rotation identity).
    using Sampler = std::function<void(float normalizedTime, Pose& pose)>;

    AnimationClip(std::string name, float lengthSeconds, bool loop, Sampler sampler);

    // Events are kept in time order; times outside 0..1 are clamped.
    AnimationClip& AddEvent(float normalizedTime, std::string function);

    const std::string& name() const { return name_; }
    float length() const { return length_; } // seconds at speed 1
    bool loop() const { return loop_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    void Sample(float normalizedTime, Pose& pose) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    Sampler sampler_;
    std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace heft
