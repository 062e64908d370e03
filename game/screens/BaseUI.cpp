/*
 * Shows and hides a screen by driving its group fader, with optional tweens on an inner panel and
 * a sliding object. Awake finds the fader and the panel's scale, then runs the first show or hide;
 * later calls come in through ShowPopup and HidePopup, which both fade through FadeTo. While
 * enabled, the screen also reports its state to the engine's dump.
 */
#include "game/screens/BaseUI.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioTuning.h"
#include "game/screens/ScreenCalls.h"

#include <nlohmann/json.hpp>

namespace {
constexpr float kOpaque = 0.999f; // a fade ends on 1; float steps may stop a hair short
}

void BaseUI::Awake() {
    canvasGroup = gameObject().GetComponent<heft::GroupFader>();
    // Read before the hide below starts shrinking the panel, since every later pop-in grows back
    // to this scale.
    if (PopupShow) originScalePopup = PopupShow->transform.LocalScale();
    if (isShow)
        ShowPopup(false);
    else
        HidePopup(true); // from whatever opacity content gave it
}

void BaseUI::OnEnable() {
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void BaseUI::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void BaseUI::OnCloned(const heft::CloneMap& map) {
    PopupShow = map.Remap(PopupShow);
    popupSlide = map.Remap(popupSlide);
}

void BaseUI::ShowPopup(bool smooth) {
    if (canvasGroup) {
        canvasGroup->blocksRaycasts = true;
        canvasGroup->interactable = true;
    }
    FadeTo(1, smooth);
    eventShow.Invoke();
    if (isAutoHide) {
        // Without the stop, a second show 1 s after the first would be cut off by the older timer
        // after only 1 s more.
        StopRoutine(autoHide);
        autoHide = StartRoutine(HideLater());
    }
    if (soundOpen) ScreenCalls::PlaySound(AudioTuning::kPopupOpen);
    if (PopupShow) {
        heft::Transform& panel = PopupShow->transform;
        heft::Tweens::Kill(engine(), &panel);
        panel.SetLocalScale(heft::Vec3(0.0f));
        heft::Tweens::Scale(panel, originScalePopup, kPopTime).SetEase(curve);
    }
    if (popupSlide) {
        if (auto* rect = popupSlide->GetComponent<heft::RectTransform>()) {
            heft::Tweens::Kill(engine(), rect);
            rect->SetAnchoredPosition(heft::Vec2(rect->anchoredPosition().x, fromY));
            heft::Tweens::AnchorPosY(*rect, toY, kSlideTime);
        }
    }
}

void BaseUI::HidePopup(bool smooth) {
    if (PopupShow) {
        heft::Transform& panel = PopupShow->transform;
        heft::Tweens::Kill(engine(), &panel);
        heft::Tweens::Scale(panel, heft::Vec3(0.0f), kPopTime);
    }
    if (canvasGroup) {
        // Touches are refused at once though the fade takes 0.5 s, so IsShown turns false as soon
        // as a hide begins.
        canvasGroup->blocksRaycasts = false;
        canvasGroup->interactable = false;
    }
    FadeTo(0, smooth);
    eventHide.Invoke();
    if (soundClose) ScreenCalls::PlaySound(AudioTuning::kPopupClose);
}

void BaseUI::FadeTo(float alpha, bool smooth) {
    if (!canvasGroup) return;
    // The instant case needs this too: a fade still running would overwrite the alpha set below.
    heft::Tweens::Kill(engine(), canvasGroup);
    if (smooth)
        heft::Tweens::Fade(*canvasGroup, alpha, kFadeTime);
    else
        canvasGroup->alpha = alpha;
}

heft::Routine BaseUI::HideLater() {
    co_await heft::WaitForSeconds{kAutoHideTime};
    HidePopup(true);
}

// False during a smooth show until its fade ends, and always false without a fader.
bool BaseUI::IsShown() const {
    return canvasGroup && canvasGroup->alpha >= kOpaque && canvasGroup->blocksRaycasts;
}

void BaseUI::DumpState(nlohmann::json& game) const {
    game["screens"][gameObject().name] = IsShown();
}
