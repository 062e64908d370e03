#pragma once
// The settings every started tween and sequence shares, as chained calls on its handle:
//
//   Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo);
//
// A handle is the tween system that runs the tween, a slot number and the slot's generation, so a
// handle kept after its tween ended (completed or killed) is stale: every call on it does nothing
// and IsActive() is false. A handle must not be used after its engine is gone.
// Settings that shape the timing (ease, delay, loops, clock) take effect when given before the
// tween's first frame; give them in the same chain that starts it.

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace heft {

class EaseCurve;
class GameObject;
class TweenManager;

// Restart jumps back to the start value at each new loop; Yoyo runs back and forth (an even
// count ends on the start value).
enum class LoopType { Restart, Yoyo };

// Identifies a pooled tween; generation 0 is "none".
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

template <typename Self>
class TweenOptions {
public:
    TweenId id() const { return id_; }
    TweenManager* manager() const { return manager_; }
    explicit operator bool() const { return IsActive(); }
    // Alive: not yet completed or killed.
    bool IsActive() const;

    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float a, float b); // see Easing for what a and b mean
    Self& SetEase(const EaseCurve& curve);      // copied into the tween
    Self& SetDelay(float seconds);              // before the start value is read
    // n loops in all (1 = play once); -1 loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Game time (the default: stops while timeScale is 0) or real time.
    Self& SetUpdate(Clock clock);
    // After every change of the value.
    Self& OnUpdate(std::function<void()> callback);
    // Once, after the end value was applied; also on Kill(..., true).
    Self& OnComplete(std::function<void()> callback);
    // The key Tweens::Kill(engine, target) matches; transform tweens start with their transform.
    Self& SetTarget(const void* target);
    // When this object is destroyed the tween is killed without completing; transform tweens
    // start linked to the transform's object.
    Self& SetLink(GameObject& object);

    // Ends the tween now. complete: first jump to the end value and run OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

protected:
    TweenOptions() = default;
    TweenOptions(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr; // null for the empty handle
    TweenId id_;
};

} // namespace heft
