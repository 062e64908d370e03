/*
 * Turns bus messages and state changes into what the duel's screen shows, and sends the player's
 * tap back to SlapController. Each player turn stores the base damage, shows the bar and starts an
 * endless arrow sweep whose every step rewrites the preview. The tap freezes the arrow, and its
 * resting x picks the section; the preview goes through the same PowerBar::SectionAt, so both read
 * the bar alike. The widget pointers must be wired before Start, which already uses them.
 */
#include "game/screens/UIMinigameSlap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/duel/MessageUIHpSlap.h"
#include "game/duel/PowerBar.h"
#include "game/duel/SlapController.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenCalls.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

constexpr int kFloatDigits = 7; // a float's figures, printed in full

// To the nearest tenth, halves to even, on the value widened to double.
std::string Tenths(float value) {
    // 12.25 becomes 122.5, which goes to the even 122 and prints as 12.2; 40.75 becomes 407.5,
    // then 408 and 40.8. nearbyint follows the current rounding mode, and halves to even is the
    // default.
    return DecimalText::Format(std::nearbyint(static_cast<double>(value) * 10) / 10);
}

} // namespace

// For 12.25 of 40.75 the player's text is "12.2/40.8" and the enemy's "12.2/40.75".
std::string UIMinigameSlap::HealthText(float current, float max, bool isPlayer) {
    const std::string maxText = isPlayer ? Tenths(max) : DecimalText::Format(max, kFloatDigits);
    return Tenths(current) + "/" + maxText;
}

// The arrow counts only through its section: two readings within one section hand SlapDamage the
// same arguments.
std::string UIMinigameSlap::PreviewText(float originDamage, float arrowX) {
    const float damage = SlapDamage(originDamage, PowerBar::SectionAt(arrowX));
    return CurrencyManager::Convert(static_cast<double>(damage));
}

void UIMinigameSlap::Start() {
    popup = gameObject().GetComponent<BaseUI>();
    ShowBar(false);
}

void UIMinigameSlap::OnEnable() {
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &UIMinigameSlap::GameStateManager_OnStateChanged));
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &UIMinigameSlap::OnAnimationEndLoading));
    EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateUISlap,
                                               Callback::Of(this, &UIMinigameSlap::OnUpdateUISlap));
    EventDispatcherExtension::RegisterListener(this, EventID::OnUpdateHpSlap,
                                               Callback::Of(this, &UIMinigameSlap::OnUpdateHpSlap));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

// Each removal names the same object and method that OnEnable registered, so the two lists have to
// change together. The dump provider goes too, as its lambda holds this.
void UIMinigameSlap::OnDisable() {
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &UIMinigameSlap::GameStateManager_OnStateChanged));
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RemoveListener(EventID::OnAnimationEndLoading,
                       Callback::Of(this, &UIMinigameSlap::OnAnimationEndLoading));
    bus.RemoveListener(EventID::OnUpdateUISlap, Callback::Of(this, &UIMinigameSlap::OnUpdateUISlap));
    bus.RemoveListener(EventID::OnUpdateHpSlap, Callback::Of(this, &UIMinigameSlap::OnUpdateHpSlap));
    engine().RemoveDumpProviders(this);
}

void UIMinigameSlap::GameStateManager_OnStateChanged(GameState current, GameState, const Observer::Payload&) {
    if (current != GameState::SceneSlap) return;
    // The label is looked up on the plate's first child; a plate without children, or a child
    // without a label, is left as built.
    if (objNameEnemy && objNameEnemy->transform.ChildCount() > 0)
        if (auto* name = objNameEnemy->transform.GetChild(0)->gameObject().GetComponent<heft::Label>())
            name->SetText("Enemy");
    if (popup) popup->ShowPopup(true);
}

void UIMinigameSlap::OnAnimationEndLoading() {
    if (GameStateManager::CurrentState() != GameState::SceneSlap) return;
    ShowAnimTarget({objNamePlayer, objNameEnemy, objButtonSlap});
}

void UIMinigameSlap::ShowAnimTarget(const std::vector<heft::GameObject*>& targets) {
    ScreenCalls::ShowAnimTarget(targets);
}

void UIMinigameSlap::OnUpdateUISlap(StatusSlap status) {
    switch (status) {
    case StatusSlap::PlayerReadySlap:
        // Read before StartSweep, which writes the preview at once from this value. Without a
        // DataManager the last turn's damage stays, 0 before the first.
        if (DataManager::instance) oringinDamagePlayer = DataManager::instance->PlayerDamage();
        ShowBar(true);
        StartSweep();
        break;
    case StatusSlap::Slap:
        ShowBar(false);
        break;
    case StatusSlap::Result:
        if (popup) popup->HidePopup(true);
        break;
    case StatusSlap::None:
    case StatusSlap::Ready:
    case StatusSlap::EnemyReadySlap:
        break;
    }
}

void UIMinigameSlap::ShowBar(bool shown) {
    for (heft::GameObject* part :
         {&txtDamagePlayer->gameObject(), objColorBar, &arrow->gameObject(), objButtonSlap})
        part->SetActive(shown);
}

void UIMinigameSlap::StartSweep() {
    // The sweep has no end of its own, so one left from an earlier turn is stopped first;
    // otherwise two would move the same arrow.
    heft::Tweens::Kill(engine(), arrow);
    // Placed before the refresh, so the first preview is for the left end and not for where the
    // last tap left the arrow.
    arrow->SetAnchoredPosition(heft::Vec2(-PowerBar::kArrowEnd, PowerBar::kArrowY));
    RefreshPreview();
    // With the ends at -215 and 215 and a crossing of one second, x is 0 after half a second, 215
    // after one and -215 again after two.
    heft::Tweens::AnchorPosX(*arrow, PowerBar::kArrowEnd, PowerBar::kCrossingSeconds)
        .SetEase(heft::Ease::Linear)
        .SetLoops(-1, heft::LoopType::Yoyo)
        .OnUpdate([this] { RefreshPreview(); });
}

void UIMinigameSlap::RefreshPreview() {
    txtDamagePlayer->SetText(PreviewText(oringinDamagePlayer, arrow->anchoredPosition().x));
}

void UIMinigameSlap::BtnSlap() {
    // Stopped before the reading, so the section handed over belongs to the spot where the arrow
    // stays on screen.
    heft::Tweens::Kill(engine(), arrow);
    const ColorSection section = PowerBar::SectionAt(arrow->anchoredPosition().x);
    if (SlapController::instance) SlapController::instance->Slap(section);
    // Hidden here as well as on the Slap status, so the button goes even when there is no
    // controller; ShowBar(true) brings it back on the next player turn.
    objButtonSlap->SetActive(false);
}

void UIMinigameSlap::OnUpdateHpSlap(const MessageUIHpSlap& hp) {
    heft::Label* text = hp.isPlayer ? txtPlayer : txtEnemy;
    heft::Image* bar = hp.isPlayer ? imgHpPlayer : imgHpEnemy;
    text->SetText(HealthText(hp._valueCurrent, hp._valueMax, hp.isPlayer));
    // A maximum of 0 or less gives an empty bar instead of a division by zero. 30 of 120 fills
    // 0.25, and 130 of 120 is held at 1; the text above keeps the unclamped values.
    bar->fillAmount = hp._valueMax > 0 ? std::clamp(hp._valueCurrent / hp._valueMax, 0.0f, 1.0f) : 0.0f;
}

void UIMinigameSlap::DumpState(nlohmann::json& game) const {
    if (!SlapController::instance) return; // outside the duel
    // Indexing creates "duel" when it is absent and otherwise adds to what is already there.
    game["duel"]["arrowX"] = arrow->anchoredPosition().x;
    game["duel"]["preview"] = txtDamagePlayer->text;
}
