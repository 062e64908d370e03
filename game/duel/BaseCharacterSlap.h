#pragma once
// A duel fighter: the behaviour on an animated body model whose bones carry the rigid bodies of a
// ragdoll. It plays the slap the controller chooses, makes the opponent take the hit at the hit
// moment of its slap clip (the animation event "OnSlapHit"), loses health when hit and reports it
// to the HUD (OnUpdateHpSlap), and when its health reaches 0 collapses as a ragdoll under physics
// while the opponent celebrates 1 s later, and tells the controller the result.
//
// From its first frame the fighter stands: its bodies kinematic, the animator posing them. It
// falls once (isDie) and then lies as a ragdoll, animator off, until the scene goes. Health never
// goes below 0 and never rises during a duel.
//
// A hit also shows: one of the two hit bursts at the cheek, the fighter flashing white, the
// damage rising over the head and the camera shaking a little (longer for a mega slap).
//
// PlayerSlap and EnemySlap say whom a hit of theirs lands on and what their fall means.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace heft {
class Animator;
class Rigidbody;
class Transform;
} // namespace heft
class CameraShake;
class HitFlash;

class BaseCharacterSlap : public heft::Behaviour {
public:
    // The push every part of a falling fighter gets, along (its right + its up), newton-seconds.
    static constexpr float kFallImpulse = 20.0f;
    static constexpr float kChangeTurnDelay = 4.0f; // seconds from the start of a slap to EndTurn
    static constexpr float kWinDelay = 1.0f;        // seconds from the opponent's fall to "Win"
    static constexpr float kShakeNormal = 0.12f;    // seconds the camera shakes on a normal hit
    static constexpr float kShakeMega = 0.25f;      // and on a mega one

    heft::Animator* anim = nullptr;               // content: the body model's animator
    bool isDie = false;                           // set when health reaches 0
    std::vector<heft::Rigidbody*> allRig;         // every rigid body under the fighter, from its first frame
    heft::Transform* posReceivedDamage = nullptr; // content: where the hit effect shows
    HitFlash* flash = nullptr;                    // content: flashes the fighter white when hit
    CameraShake* cameraShake = nullptr;           // content: the duel camera's shake on a hit

    // The hit moment of this fighter's slap (animation event).
    virtual void OnSlapHit() = 0;
    // Takes a hit of `_damage`.
    virtual void OnGetSlapHit(float _damage) = 0;

    // Health and maximum health become `_hp`; the damage stays with the controller.
    void OnInit(float _damage, float _hp);
    // Plays a slap: sets the integer `keyEffect` to `idEffect`, fires `keyTrigger`, and calls
    // ChangeTurn 4 s later. The after-slap pair is received and not applied: the clips carry
    // their own follow-through.
    void Slap(const std::string& keyTrigger, const std::string& keyEffect, int idEffect,
              const std::string& keyEndSlap, int idEndSlap);
    void ChangeTurn();
    // The slap is over (animation event): the fighter's voice.
    void EndTurn();
    void LoseAction();
    void WinAction();
    void DelayWin();
    void OnAnimationEndLoading();

    float Health() const { return health; }
    float OriginHealth() const { return originHealth; }
    bool IsPlayer() const { return isPlayer_; }
    // Lying under physics: the animator off and the bodies dynamic.
    bool IsRagdoll() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    explicit BaseCharacterSlap(bool isPlayer) : isPlayer_(isPlayer) {}
    BaseCharacterSlap(const BaseCharacterSlap& other) = default;
    void OnCloned(const heft::CloneMap& map) override;

    // The steps every hit takes: the effect, the reaction, the health and its report. Returns
    // true when the hit leaves no health: the fighter must fall (Fall). A hit that leaves some
    // plays a hit sound.
    bool TakeHit(float damage);
    // The fall: the ragdoll, the opponent's celebration, the result, the knockout sound.
    void Fall(BaseCharacterSlap* opponent, bool isWin);
    // The hit's look: the flash, the shake, the damage's floating text.
    void ShowHit(float damage, bool mega) const;
    void PostHealth() const;
    void PlayHitSound() const;

    float health = 0;
    float originHealth = 0;

private:
    bool isPlayer_;
};
