#pragma once
// Advances every enabled animator once per frame, in the order they were enabled, by the frame's
// game time (time scale 0 holds every pose). Runs in the systems' Update phase, after the
// behaviours' Update and the scheduler, and after the tweens (app/SystemTable.cpp).
//
// Per frame it walks one flat list; animators that leave during the pass leave a hole that is
// closed after it.

#include "engine/core/System.h"

#include <vector>

namespace heft {

class Animator;

class AnimatorSystem : public System {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Update() override;
    void OnObjectDestroyed(GameObject& object) override;
    void Dump(nlohmann::json& root) const override;

    // Every animator that exists, so destroyed objects can be forgotten by disabled ones too.
    void Track(Animator& animator);
    void Untrack(Animator& animator);
    // The animators that play (enabled and active).
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t AnimatorCount() const;

private:
    std::vector<Animator*> animators_; // playing; nullptr: left during a pass
    std::vector<Animator*> tracked_;
    bool updating_ = false;
};

} // namespace heft
