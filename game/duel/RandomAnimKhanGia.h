#pragma once
// A spectator of the duel: it cheers with one of three loops ("Clapping", "Raylling",
// "Cheering") drawn on its first frame, at a speed of its own (0.8-1.2), and collapses as a
// ragdoll when something on layer 8 (the fighters' bodies) touches its collider. Touches from
// other layers are ignored; a fallen spectator stays down until the scene goes.
//
// Sits on the body model with the animator. Its collider is a capsule round the standing body:
// the one shape a falling fighter meets (the bones' bodies are kinematic, moved by the animation,
// and report to the bones). It is switched off at the fall, so the spectator's own parts fall
// through where it stood. A spectator out of any fighter's reach has neither ragdoll nor collider
// and only cheers.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class Animator;
class Collider;
class Rigidbody;
} // namespace heft

class RandomAnimKhanGia : public heft::Behaviour {
public:
    static constexpr const char* kStates[] = {"Clapping", "Raylling", "Cheering"};

    heft::Collider* standingCollider = nullptr; // content: the capsule a fighter touches; may be null

    void OnCollisionEnter(const heft::Collision& collision) override;
    void Start() override;

    bool IsFallen() const { return fallen_; }
    int DrawnAnimation() const { return i; }

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Fall();

    heft::Animator* anim = nullptr;    // the one on this object
    int i = 0;                         // the loop drawn: an index of kStates
    std::vector<heft::Rigidbody*> rig; // every rigid body under the spectator
    bool fallen_ = false;
};
