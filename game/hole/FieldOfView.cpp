/*
 * Turns what physics reports around the cone into captured weights. Start launches an endless
 * search routine; each pass filters the overlapping colliders by scene, angle, line of sight and
 * weight kind, and hands those that pass to Capture. Capture starts the flight, and its completion
 * calls Arrive, which destroys the piece and credits it to GameAttackHoleManager. That credit can
 * raise the size level, and the OnChangeLevel event then widens the radius used by later searches.
 */
#include "game/hole/FieldOfView.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/effects/EffectManager.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/PlayerMove.h"
#include "game/maps/ItemWeight.h"

#include <algorithm>
#include <glm/geometric.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void FieldOfView::Awake() {
    // Has to be taken before OnChangeLevel first overwrites viewRadius, or an already scaled reach
    // would become the base.
    originRadius = viewRadius;
}

void FieldOfView::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &FieldOfView::OnChangeLevel));
    EventDispatcherExtension::RegisterListener(this, EventID::OnUseMagnet,
                                               Callback::Of(this, &FieldOfView::OnUseMagnet));
}

void FieldOfView::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &FieldOfView::OnChangeLevel));
    EventDispatcher::Instance().RemoveListener(EventID::OnUseMagnet,
                                               Callback::Of(this, &FieldOfView::OnUseMagnet));
}

void FieldOfView::Start() {
    StartSetting();
}

void FieldOfView::StartSetting() {
    StartRoutine(FindTargetWithDelay(kSearchPeriod));
}

heft::Routine FieldOfView::FindTargetWithDelay(float delay) {
    for (;;) {
        // The wait comes first, so the first search runs one period after the start.
        co_await heft::WaitForSeconds{delay};
        FindVisibleTarget();
    }
}

void FieldOfView::FindVisibleTarget() {
    const DataManager* data = DataManager::instance;
    heft::PhysicsSystem* physics = engine().GetSystem<heft::PhysicsSystem>();
    if (!data || !physics) return;
    const heft::Vec3 origin = transform().Position();
    const heft::Vec3 forward = transform().Forward();
    for (heft::Collider* target : physics->OverlapSphere(origin, viewRadius, targetMask)) {
        // Only its own map's weights: a hole game entered again loads its new map while the old
        // one, unloading, still shares the physics world for a frame; a weight of the new map
        // caught by the old cone would land, after the old cone is gone, on freed memory.
        if (target->gameObject().scene() != gameObject().scene()) continue;
        const heft::Vec3 toTarget = target->transform().Position() - origin;
        const float d = glm::length(toTarget);
        // A weight exactly at the cone's origin has no direction; dividing by a zero length would
        // give NaN, so it counts as straight ahead.
        const heft::Vec3 dir = d > 0 ? toTarget / d : forward;
        // The angle is measured in space, height included, and to the target's position rather
        // than its nearest edge. With an opening of 100, a weight 49 degrees off the forward
        // passes and one at 50 does not.
        if (heft::Math::Angle(forward, dir) >= viewAngle / 2) continue; // exactly on the edge is out
        if (physics->Raycast(origin, dir, d, obtaclesMask)) continue;
        const ItemWeight* weight = target->gameObject().GetComponent<ItemWeight>();
        if (!weight) continue;
        // A kind equal to the size level can be lifted: at LevelSize 3, kind 3 is captured and
        // kind 4 only posts the flash.
        if (weight->idWeight > data->LevelSize) {
            EventDispatcherExtension::PostEvent(this, EventID::OnChangeColorMaterial);
            continue;
        }
        Capture(*target, *weight);
    }
}

void FieldOfView::Capture(heft::Collider& target, const ItemWeight& weight) {
    heft::GameObject& object = target.gameObject();
    if (weight.isBonus) {
        const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
        PlayerMove* move =
            manager && manager->Player ? manager->Player->gameObject().GetComponent<PlayerMove>() : nullptr;
        if (move && move->anim) move->Spin(*move->anim);
    }
    // A falling piece stops falling: from now on the jump moves it.
    if (auto* body = object.GetComponent<heft::Rigidbody>()) body->SetKinematic(true);
    // Read once, at capture: the piece flies to where the landing point was then, even if the
    // character moves on during the flight.
    const heft::Vec3 landing = posJumpto ? posJumpto->Position() : transform().Position();
    heft::GameObject* captured = &object;
    // Two pointers fit the callback's own buffer: capturing allocates nothing.
    heft::Tweens::Jump(object.transform, landing, kJumpHeight, 1, kJumpTime)
        .SetEase(heft::Ease::Linear)
        .OnComplete([this, captured] { Arrive(*captured); });
    heft::Tweens::Scale(object.transform, heft::Vec3(1.0f), kShrinkTime);
    // The flight lasts two search periods; with its collider still on, the piece would be found
    // again on the way and credited more than once.
    target.SetEnabled(false);
}

void FieldOfView::Arrive(heft::GameObject& target) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioTuning::kWeightAbsorbed);
    const ItemWeight* weight = target.GetComponent<ItemWeight>();
    heft::Destroy(&target); // freed at the end of the frame: still readable here
    if (!weight) return;
    // May raise the size level and post OnChangeLevel, so the reach can grow as a result of this
    // arrival.
    if (GameAttackHoleManager* manager = GameAttackHoleManager::instance) manager->UpExp(weight->idWeight);
    EffectManager* effects = EffectManager::instance;
    const DataManager* data = DataManager::instance;
    if (!effects || !data) return;
    effects->SpawnFxTextExpUI(posJumpto ? posJumpto->Position() : transform().Position(),
                              data->WeightExperience(weight->idWeight)); // the experience just added
    if (weight->isBonus) effects->SpawnFx(kBonusFx, transform());
}

void FieldOfView::OnChangeLevel() {
    const DataManager* data = DataManager::instance;
    if (!data) return;
    // Always worked out from the base reach, so repeated events do not compound. A base of 4.5
    // with a Size of 2 and the magnet's 1.5 gives 13.5.
    viewRadius = originRadius * data->UpgradeRow(data->LevelSize).Size * mutiplierMagnet;
}

void FieldOfView::OnUseMagnet() {
    if (fxMagnet) fxMagnet->SetActive(true);
    // Set, not multiplied, so using a second magnet leaves the factor at 1.5.
    mutiplierMagnet = kMagnetFactor;
    OnChangeLevel();
}

void FieldOfView::OnCloned(const heft::CloneMap& map) {
    posJumpto = map.Remap(posJumpto);
    fxMagnet = map.Remap(fxMagnet);
}
