/*
 * Holds the spectator's bodies kinematic while the animator plays, then swaps control once: the
 * first touch from the fighters' layer stops the animator and frees the bodies to physics.
 */
#include "game/duel/RandomAnimKhanGia.h"

#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Layers.h"

void RandomAnimKhanGia::Start() {
    gameObject().GetComponentsInChildren(rig);
    anim = gameObject().GetComponent<heft::Animator>();
    heft::Random& random = engine().random;
    if (anim) anim->speed = random.Range(0.8f, 1.2f);
    i = random.Range(0, 2);
    if (anim) anim->Play(kStates[i]);
    for (heft::Rigidbody* body : rig)
        body->SetKinematic(true);
}

void RandomAnimKhanGia::OnCollisionEnter(const heft::Collision& collision) {
    if (collision.layer != Layers::Fighters || fallen_) return;
    Fall();
}

void RandomAnimKhanGia::Fall() {
    fallen_ = true;
    // Left running, the animator would go on posing the bones that physics now moves.
    if (anim) anim->SetEnabled(false);
    if (standingCollider) standingCollider->SetEnabled(false);
    for (heft::Rigidbody* body : rig)
        body->SetKinematic(false);
}

void RandomAnimKhanGia::OnCloned(const heft::CloneMap& map) {
    // Points the copy at its own capsule; anim and rig need no remapping because Start looks them
    // up.
    standingCollider = map.Remap(standingCollider);
}
