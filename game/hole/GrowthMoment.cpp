/*
 * Compares the size level at each OnChangeLevel with the one last seen, and on a rise during play
 * sets off the flash, the camera punch and the sound. Start records the level to compare with
 * first, and every later event updates it, whether or not it leads to an effect.
 */
#include "game/hole/GrowthMoment.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/hole/GameAttackHoleManager.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void GrowthMoment::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &GrowthMoment::OnChangeLevel));
}

void GrowthMoment::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &GrowthMoment::OnChangeLevel));
}

void GrowthMoment::Start() {
    if (const DataManager* data = DataManager::instance) sizeLevel_ = data->LevelSize;
}

void GrowthMoment::OnChangeLevel() {
    const DataManager* data = DataManager::instance;
    if (!data) return;
    const int was = sizeLevel_;
    // Stored before the tests below, so levels bought before the first tap are already counted and
    // do not pass for a rise once play begins.
    sizeLevel_ = data->LevelSize;
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    if (sizeLevel_ <= was || !manager || !manager->isStartGame) return;
    Flash();
    if (virtualCamera) virtualCamera->Punch(kPunch, kPunchTime);
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioTuning::kSizeUp);
}

void GrowthMoment::Flash() {
    if (!flash) return;
    heft::GameObject& object = flash->gameObject();
    // A fade left from the previous level would go on lowering the alpha and switch the object off
    // in the middle of the new flash.
    heft::Tweens::Kill(engine(), static_cast<const heft::Graphic*>(flash));
    object.SetActive(true);
    flash->color.w = kFlashAlpha;
    heft::Tweens::ColorTo(*flash, heft::Color(flash->color.x, flash->color.y, flash->color.z, 0), kFlashTime)
        .OnComplete([&object] { object.SetActive(false); });
}

void GrowthMoment::OnCloned(const heft::CloneMap& map) {
    flash = map.Remap(flash);
    virtualCamera = map.Remap(virtualCamera);
}
