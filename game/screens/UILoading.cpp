/*
 * Covers a load with a progress bar that counts on its own clock and does not measure the real
 * loading. A show message starts the counting routine and the logo's pulse; a hide message only
 * sets a flag, which the routine looks at after its count. The screen therefore goes away when
 * both the count and the load are done, in whichever order they finish.
 */
#include "game/screens/UILoading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageUILoading.h"
#include "game/screens/BaseUI.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UILoading::Awake() {
    popup = gameObject().GetComponent<BaseUI>();
}

// The layout assigns the logo after adding this component, so its scale is read here and not in
// Awake.
void UILoading::Start() {
    if (logo) originScaleLogo = logo->LocalScale();
}

void UILoading::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowLoading,
                                               Callback::Of(this, &UILoading::OnShowLoading));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void UILoading::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowLoading,
                                               Callback::Of(this, &UILoading::OnShowLoading));
    engine().RemoveDumpProviders(this);
}

void UILoading::OnShowLoading(const MessageUILoading& message) {
    // A hide that comes at 40% does not cut the bar short: the count runs on to 100% and the
    // screen closes then.
    if (!message.isShow) {
        loadComplete = true; // the routine hides the screen once it has counted too
        return;
    }
    if (popup) popup->ShowPopup(false);
    StopRoutine(loading_);
    loading_ = StartRoutine(Loading());
    StopTimer(disposable);
    disposable = Every(kPulsePeriod, [this] { Pulse(); });
}

heft::Routine UILoading::Loading() {
    // The last load left this true; without the reset the wait below would pass before the new
    // scene had reported.
    loadComplete = false;
    counted_ = false;
    valueLoad = 0;
    ShowProgress(); // from its first frame, not the last load's full bar
    // A hundred steps of 0.02 s keep the screen up for at least 2 s, however fast the scene loads.
    for (int step = 0; step < kSteps; ++step) {
        co_await heft::WaitForSeconds{kStepTime};
        valueLoad += 1;
        ShowProgress();
    }
    counted_ = true;
    while (!loadComplete)
        co_await heft::NextFrame{};
    // Hidden before the event is posted, so its listeners start with the cover already told to go.
    if (popup) popup->HidePopup(false);
    ++ends_;
    EventDispatcherExtension::PostEvent(this, EventID::OnAnimationEndLoading);
    StopTimer(disposable);
}

// At a value of 37 the label reads "37%" and the fill is 37 / 100 = 0.37.
void UILoading::ShowProgress() {
    if (txtProgress) txtProgress->SetText(fmt::format("{}%", static_cast<int>(valueLoad)));
    if (imgFill) imgFill->fillAmount = valueLoad / kSteps;
}

// Out and back take 0.5 s each, 1 s of the 1.5 s period, so a pulse ends before the next begins.
// Both targets come from the stored rest scale, so the logo does not grow from pulse to pulse.
void UILoading::Pulse() {
    if (!logo) return;
    heft::Transform* target = logo;
    const heft::Vec3 rest = originScaleLogo;
    heft::Tweens::Scale(*logo, rest * kPulseScale, kPulseTime)
        .SetEase(heft::Ease::OutBounce)
        .OnComplete([target, rest] { heft::Tweens::Scale(*target, rest, kPulseTime); });
}

void UILoading::DumpState(nlohmann::json& game) const {
    game["loading"] = {{"valueLoad", valueLoad},
                       {"waiting", counted_ && !loadComplete},
                       {"loadComplete", loadComplete},
                       {"ends", ends_}};
}
