/*
 * Applies a size level to the model and the camera. OnChangeLevel looks up the level's Size and
 * hands Scale both the model scale and a camera offset derived from it. Scale starts the tween but
 * only stores the offset as a target, which Update then approaches frame by frame. The zoom toggle
 * is independent of this and touches only the follow-zoom width.
 */
#include "game/hole/PlayerScale.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraOffsetExtension.h"
#include "engine/render/FollowZoomExtension.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/effects/EffectManager.h"
#include "game/hole/GameAttackHoleManager.h"

#include <algorithm>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void PlayerScale::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &PlayerScale::OnChangeLevel));
    EventDispatcherExtension::RegisterListener(this, EventID::OnZoomCam,
                                               Callback::Of(this, &PlayerScale::OnZoomCam));
}

void PlayerScale::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &PlayerScale::OnChangeLevel));
    EventDispatcher::Instance().RemoveListener(EventID::OnZoomCam,
                                               Callback::Of(this, &PlayerScale::OnZoomCam));
}

void PlayerScale::Start() {
    OnChangeLevel();
}

void PlayerScale::OnChangeLevel() {
    DataManager* data = DataManager::instance;
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    if (!data) return;
    // Before there is a manager the level is derived from 0.
    const float s = data->UpgradeRow(data->DeriveLevelSize(manager ? manager->levelSize : 0)).Size;
    // A Size of 1.2 gives a camera offset of -240.
    Scale(s, s * kOffsetPerSize);
    // Growth during play bursts round him, on the model so that the burst grows with him.
    if (manager && manager->isStartGame && targetScale)
        if (EffectManager* effects = EffectManager::instance)
            effects->SpawnFx(kGrowthFx, *targetScale, targetScale);
}

void PlayerScale::Scale(float _value, float offsetCam) {
    if (targetScale)
        heft::Tweens::Scale(*targetScale, heft::Vec3(_value), kScaleTime).SetEase(heft::Ease::Linear);
    // Only the target changes here, so the camera glides back instead of jumping.
    targetOffsetCamera = offsetCam;
    if (EffectManager* effects = EffectManager::instance)
        effects->SpawnFxTextLevelUp(targetScale ? targetScale->Position() : transform().Position());
}

void PlayerScale::Update() {
    // Moves one way only: a target nearer than the current offset leaves the camera where it is.
    // From 0 to -240 takes about 1.2 s, and the last step can pass the target by up to one frame's
    // travel, 4 units at 0.02 s.
    if (targetOffsetCamera < currentOffset) currentOffset -= kPullBackSpeed * heft::Time::DeltaTime();
    if (!virtualCamera) return;
    if (auto* offset = virtualCamera->gameObject().GetComponent<heft::CameraOffsetExtension>())
        offset->offset = heft::Vec3(0, 0, currentOffset);
}

void PlayerScale::OnZoomCam() {
    ZoomCam();
}

void PlayerScale::ZoomCam() {
    if (!virtualCamera) return;
    auto* zoom = virtualCamera->gameObject().GetComponent<heft::FollowZoomExtension>();
    if (!zoom) return;
    // The exact float comparison works because the wide width is assigned from this same constant.
    // Any other width counts as narrow, so the first press widens.
    zoom->width = zoom->width == kWideZoomWidth ? 0.0f : kWideZoomWidth;
}

void PlayerScale::OnCloned(const heft::CloneMap& map) {
    targetScale = map.Remap(targetScale);
    virtualCamera = map.Remap(virtualCamera);
}
