/*
 * Runs a fighter's side of a slap on two separate tracks: animation events for the hit and the
 * voice, and a timer for the change of turn. Slap starts both. On the struck fighter TakeHit shows
 * the hit, lowers and posts the health, and returns true when Fall must follow. Fall turns this
 * fighter into a ragdoll, starts the opponent's celebration and gives the controller the result.
 * OnInit has to set the health before any of it is posted or reduced.
 */
#include "game/duel/BaseCharacterSlap.h"

#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/EventDispatcher.h"
#include "game/duel/MessageUIHpSlap.h"
#include "game/duel/SlapController.h"
#include "game/effects/CameraShake.h"
#include "game/effects/EffectManager.h"
#include "game/effects/HitFlash.h"

#include <algorithm>
#include <vector>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

// The sound numbers from `first` up to (not including) `end`.
std::vector<int> Numbers(int first, int end) {
    // The end is left out so that one group's first number can close the group before it: 0 and 6
    // give 0 to 5.
    std::vector<int> numbers;
    for (int i = first; i < end; ++i)
        numbers.push_back(i);
    return numbers;
}

// The sounds a fighter draws from: a slap's crack (0-5), its voice at the end of a slap (6-14).
const std::vector<int>& HitSounds() {
    static const std::vector<int> sounds = Numbers(AudioTuning::kSlapFirst, AudioTuning::kTurnEndFirst);
    return sounds;
}

const std::vector<int>& TurnEndSounds() {
    static const std::vector<int> sounds = Numbers(AudioTuning::kTurnEndFirst, AudioTuning::kKnockout);
    return sounds;
}

constexpr int kHitEffects = 2;                 // effects 0 and 1 of the effect manager
const heft::Vec3 kDamageTextRise{0, 0.45f, 0}; // metres over the cheek where the damage shows

// The hit's burst at the cheek, when the effect manager exists.
void SpawnFx(int idFx, heft::Transform* target) {
    if (EffectManager::instance && target) EffectManager::instance->SpawnFx(idFx, *target, nullptr);
}

void PlaySound(int id) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(id);
}

void PlayRandomSound(const std::vector<int>& ids) {
    if (AudioManager::instance) AudioManager::instance->PlayRandomSound(ids);
}

} // namespace

void BaseCharacterSlap::Awake() {
    if (!anim) return;
    // OnSlapHit is virtual, so the pointer to the base method still reaches the derived fighter's
    // override.
    anim->AddEventListener("OnSlapHit", this, &BaseCharacterSlap::OnSlapHit);
    anim->AddEventListener("EndTurn", this, &BaseCharacterSlap::EndTurn);
}

void BaseCharacterSlap::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &BaseCharacterSlap::OnAnimationEndLoading));
}

void BaseCharacterSlap::OnDisable() {
    // Built from the same object and method as in OnEnable, so it names the same listener.
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &BaseCharacterSlap::OnAnimationEndLoading));
}

void BaseCharacterSlap::Start() {
    // The bodies are collected here, so a fall before Start would find none to release.
    gameObject().GetComponentsInChildren(allRig);
    for (heft::Rigidbody* body : allRig)
        body->SetKinematic(true);
}

void BaseCharacterSlap::OnCloned(const heft::CloneMap& map) {
    // The default copy leaves these pointers on the original's parts; the map moves them to the
    // copy's. cameraShake is not remapped and stays on the camera the original used.
    anim = map.Remap(anim);
    posReceivedDamage = map.Remap(posReceivedDamage);
    flash = map.Remap(flash);
    allRig.clear(); // collected again on the copy's first frame
}

void BaseCharacterSlap::OnAnimationEndLoading() {
    // Gives the HUD its starting values, since health is otherwise posted only on a hit.
    PostHealth();
}

void BaseCharacterSlap::OnInit(float, float _hp) {
    health = _hp;
    originHealth = _hp;
}

void BaseCharacterSlap::Slap(const std::string& keyTrigger, const std::string& keyEffect, int idEffect,
                             const std::string&, int) {
    if (anim) {
        // Set before the trigger, so the integer already holds the chosen slap when the trigger is
        // acted on.
        anim->SetInteger(keyEffect, idEffect);
        anim->SetTrigger(keyTrigger);
    }
    // Started even without an animator, so the turn still passes on.
    Invoke(&BaseCharacterSlap::ChangeTurn, kChangeTurnDelay);
}

void BaseCharacterSlap::ChangeTurn() {
    // After a fall the controller is in Result and ignores it.
    if (!isDie && SlapController::instance) SlapController::instance->EndTurn();
}

// Only plays the voice; it is ChangeTurn that ends the turn in the controller.
void BaseCharacterSlap::EndTurn() {
    PlayRandomSound(TurnEndSounds());
}

bool BaseCharacterSlap::TakeHit(float damage) {
    SpawnFx(engine().random.Range(0, kHitEffects - 1), posReceivedDamage);
    const SlapController* controller = SlapController::instance;
    // Without a controller the hit counts as a normal one.
    const bool mega = controller && !controller->isNormalSlap;
    ShowHit(damage, mega);
    if (anim) anim->SetTrigger(mega ? "GetMegaSlap" : "GetNormalSlap");
    // A hit of 45 on a health of 30 leaves 0, not -15, while the floating text above still shows
    // the full 45.
    health = std::max(health - damage, 0.0f);
    PostHealth();
    // Only a survivor plays the hit sound; a knockout gets its own sound in Fall.
    if (health > 0) {
        PlayHitSound();
        return false;
    }
    return true;
}

void BaseCharacterSlap::ShowHit(float damage, bool mega) const {
    if (flash) flash->Flash();
    if (cameraShake) cameraShake->Shake(mega ? kShakeMega : kShakeNormal);
    if (EffectManager::instance && posReceivedDamage)
        EffectManager::instance->SpawnFxTextDamage(posReceivedDamage->Position() + kDamageTextRise, damage);
}

void BaseCharacterSlap::Fall(BaseCharacterSlap* opponent, bool isWin) {
    // Set first, so a turn change still pending from this fighter's own last slap does nothing.
    isDie = true;
    LoseAction();
    if (opponent) opponent->WinAction();
    if (SlapController::instance) SlapController::instance->ShowResult(isWin);
    PlaySound(AudioTuning::kKnockout);
}

void BaseCharacterSlap::PostHealth() const {
    // Both fighters post the same event; isPlayer_ tells listeners whose health it is.
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateHpSlap,
                                        MessageUIHpSlap{isPlayer_, health, originHealth});
}

void BaseCharacterSlap::PlayHitSound() const {
    PlayRandomSound(HitSounds());
}

void BaseCharacterSlap::LoseAction() {
    // The animator has to stop, or it would go on posing the bones that physics is now to move.
    if (anim) anim->SetEnabled(false);
    // With right and up of unit length the push is about 28.3 newton-seconds, up and sideways at
    // 45 degrees. Each body gets all of it whatever its mass, so lighter parts fly off faster: 2
    // kg gains about 14 m/s, 10 kg about 2.8.
    const heft::Vec3 push = (transform().Right() + transform().Up()) * kFallImpulse;
    for (heft::Rigidbody* body : allRig) {
        // Must come before the push, because a kinematic body does not respond to forces.
        body->SetKinematic(false);
        body->AddForce(push, heft::ForceMode::Impulse);
    }
}

void BaseCharacterSlap::WinAction() {
    Invoke(&BaseCharacterSlap::DelayWin, kWinDelay);
}

void BaseCharacterSlap::DelayWin() {
    if (anim) anim->SetTrigger("Win");
}

bool BaseCharacterSlap::IsRagdoll() const {
    if (anim && anim->enabled()) return false;
    // One dynamic body is enough; with no bodies collected the answer is false. A fighter without
    // an animator is judged by its bodies alone.
    return std::any_of(allRig.begin(), allRig.end(),
                       [](const heft::Rigidbody* b) { return !b->isKinematic(); });
}
