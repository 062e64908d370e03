#include "game/screens/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupFader.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "game/screens/BaseUI.h"
#include "game/screens/Upgrades.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

Tutorial* Tutorial::instance = nullptr;

namespace {
constexpr int kTutorialLevel = 1; // level index on which it shows
// A step for each upgrade, in the order of their cards.
constexpr int kLastStep = static_cast<int>(kUpgrades.size()) - 1;
static_assert(Tutorial::kFinished == kLastStep + 1);
} // namespace

void Tutorial::Awake() {
    instance = this;
    popup = gameObject().GetComponent<BaseUI>();
}

void Tutorial::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &Tutorial::OnAnimationEndLoading));
}

void Tutorial::OnDisable() {
    // Must name the same event, object and method as OnEnable registered.
    EventDispatcher::Instance().RemoveListener(EventID::OnAnimationEndLoading,
                                               Callback::Of(this, &Tutorial::OnAnimationEndLoading));
}

void Tutorial::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Tutorial::Start() {
    const int step = PlayerPrefSave::TutorialStep();
    if (step >= 4 && step <= 6) PlayerPrefSave::TutorialStep(kFinished);
}

void Tutorial::OnAnimationEndLoading() {
    if (PlayerPrefSave::TutorialStep() != 0 || PlayerPrefSave::LevelCurrent() != kTutorialLevel) return;
    // Its buttons are the hole game's: over a duel entered straight at that level (--duel-power)
    // it would cover the duel's screens with nothing to press.
    if (GameStateManager::CurrentState() != GameState::SceneAttackHole) return;
    if (popup) popup->ShowPopup(true);
    Invoke(&Tutorial::NextTut, kFirstStepDelay);
}

void Tutorial::NextTut() {
    ShowTut(PlayerPrefSave::TutorialStep());
}

void Tutorial::ShowTut(int idStep) {
    if (idStep < 0 || idStep > kLastStep) return;
    const heft::GameObject* real = this->*kUpgrades[static_cast<std::size_t>(idStep)].tutorialButton;
    if (!real) return;
    if (popup) popup->ShowPopup(true);
    if (panelBlack) panelBlack->SetActive(true);

    // One copy at a time: a step shown again (its level entered again before the step was
    // taken) replaces the copy it showed, which would otherwise stay on the canvas for good.
    if (temp) heft::Destroy(temp);
    temp = heft::Instantiate(*real, &transform());
    heft::Tweens::Kill(engine(), &temp->transform);
    temp->transform.SetPosition(real->transform.Position());
    if (objHand) {
        objHand->SetActive(true);
        objHand->transform.SetPosition(temp->transform.Position());
        objHand->transform.SetAsLastSibling(); // over the copy
    }
    if (auto* button = temp->GetComponent<heft::Button>())
        button->onClick.AddListener([this, idStep] { EndStep(idStep); });
}

void Tutorial::EndStep(int idStep) {
    // Stored before the delayed NextTut reads it: pressing the first copy turns 0 into 1, and a
    // second later ShowTut(1) shows the Size button.
    PlayerPrefSave::TutorialStep(PlayerPrefSave::TutorialStep() + 1);
    Invoke(&Tutorial::NextTut, kNextStepDelay);
    if (temp) heft::Destroy(temp);
    // ShowTut tests this pointer before destroying, so it must not keep pointing at the destroyed
    // copy.
    temp = nullptr;
    if (panelBlack) panelBlack->SetActive(false);
    if (objHand) objHand->SetActive(false);
    // Between steps the popup stays open and only the backdrop and hand are hidden; it closes
    // after the Power step.
    if (idStep == kLastStep && popup) popup->HidePopup(true);
}

bool Tutorial::IsRunning() const {
    return popup && popup->canvasGroup && popup->canvasGroup->blocksRaycasts;
}
