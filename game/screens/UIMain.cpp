/*
 * Drives the main overlay and its settings popup. The overlay follows the game state: the end of a
 * load shows it for the hole game and hides it for other states, and the duel's result brings it
 * back. Sound and music share one toggle routine, which reads the saved value, updates the marker
 * and has the audio manager refresh. Opening the settings stops game time and closing them starts
 * it again, so the two calls must stay paired.
 */
#include "game/screens/UIMain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

constexpr float kOn = 1.0f; // a setting is on at exactly 1, off at anything else

// The toggle's first child is the marker shown while the setting is off; a toggle that is missing
// or has no children is left alone.
void ShowOffMarker(heft::GameObject* toggle, bool off) {
    if (toggle && toggle->transform.ChildCount() > 0)
        toggle->transform.GetChild(0)->gameObject().SetActive(off);
}

} // namespace

// Passing false changes no setting: it brings the markers and the volumes in line with what was
// saved.
void UIMain::Start() {
    popup = gameObject().GetComponent<BaseUI>();
    BtnSound(false);
    BtnMusic(false);
}

void UIMain::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIMain::OnAnimationEndLoading));
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIEndGameSlap,
                                               Callback::Of(this, &UIMain::OnShowUIEndGameSlap));
}

void UIMain::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIMain::OnAnimationEndLoading));
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUIEndGameSlap,
                                               Callback::Of(this, &UIMain::OnShowUIEndGameSlap));
}

void UIMain::OnAnimationEndLoading() {
    if (!popup) return;
    if (GameStateManager::CurrentState() != GameState::SceneAttackHole) {
        // At once: fading, its counters and gear lay over the duel's plates as they came in.
        popup->HidePopup(false);
        return;
    }
    ShowOverlay();
}

// The load into the duel hid the overlay; it returns here because the reward's coins fly to its
// money counter.
void UIMain::OnShowUIEndGameSlap() {
    ShowOverlay();
}

void UIMain::ShowOverlay() {
    if (popup) popup->ShowPopup(true);
    ShowAnimTarget({btnSetting, ObjMoney, ObjGem});
}

void UIMain::ShowAnimTarget(const std::vector<heft::GameObject*>& targets) {
    ScreenCalls::ShowAnimTarget(targets);
}

// The same name is given twice because it is overloaded: one entry takes the reading form, the
// other the writing form.
void UIMain::BtnSound(bool isChange) {
    ToggleSetting(
        {&PlayerPrefSave::Sound, &PlayerPrefSave::Sound, objSound, &AudioManager::OnChangeVolumeSound},
        isChange);
}

void UIMain::BtnMusic(bool isChange) {
    ToggleSetting(
        {&PlayerPrefSave::Music, &PlayerPrefSave::Music, objMusic, &AudioManager::OnChangeVolumeMusic},
        isChange);
}

// On a press the marker takes the old state: a stored 1 is written as 0 and the marker appears.
// Without a press it shows the opposite of the stored state. A stored 0.5 counts as off, so a
// press makes it 1.
void UIMain::ToggleSetting(const Setting& setting, bool isChange) {
    const bool wasOn = setting.read() == kOn;
    if (isChange) {
        setting.write(wasOn ? 0.0f : kOn);
        ShowOffMarker(setting.toggle, wasOn);
        ScreenCalls::PlaySound(AudioTuning::kButton);
    } else {
        ShowOffMarker(setting.toggle, !wasOn);
    }
    // Comes after the write, so the refresh can pick up the new value, and runs without a press
    // too, which Start relies on.
    if (AudioManager::instance) (AudioManager::instance->*setting.refresh)();
}

void UIMain::OpenSetting() {
    ScreenCalls::PlaySound(AudioTuning::kButton);
    if (popupSetting) popupSetting->ShowPopup(false);
    heft::Time::SetTimeScale(0); // the game freezes behind the popup
}

// Time runs again before the popup's animated hide begins.
void UIMain::CloseSetting() {
    heft::Time::SetTimeScale(1);
    if (popupSetting) popupSetting->HidePopup(true);
}

void UIMain::ExitGame() {
    engine().RequestQuit(0);
}
