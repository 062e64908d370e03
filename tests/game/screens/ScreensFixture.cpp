/*
 * Starts the game for the screen tests and drives it by stepped frames and queued touches. The
 * listener added in the constructor counts posts on the event bus, and those counts tell
 * RunThroughFirstLoad when to stop stepping. Tap turns a control's name into a canvas point and
 * hands it to TapAt. The screen accessors look their object up anew at each call and keep nothing.
 */
#include "tests/game/screens/ScreensFixture.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameStateManager.h"
#include "game/screens/BaseUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UILoading.h"
#include "game/screens/UIMain.h"

#include <gtest/gtest.h>

using Observer::Callback;
using Observer::EventDispatcher;

namespace heft::test {

ScreensFixture::ScreensFixture(bool withSound) : CoreFixture(withSound) {
    StartGame();
    // Added before a test steps its first frame, so posts made in that frame are counted too.
    counter = CreateGameObject("PostCounter")->AddComponent<PostCounter>();
}

void ScreensFixture::PostCounter::OnEnable() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::OnAnimationEndLoading,
                         Callback::Of(this, &PostCounter::OnAnimationEndLoading));
    bus.RegisterListener(EventID::OnChangeMoney, Callback::Of(this, &PostCounter::OnChangeMoney));
}

void ScreensFixture::PostCounter::OnDisable() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RemoveListener(EventID::OnAnimationEndLoading,
                       Callback::Of(this, &PostCounter::OnAnimationEndLoading));
    bus.RemoveListener(EventID::OnChangeMoney, Callback::Of(this, &PostCounter::OnChangeMoney));
}

void ScreensFixture::RunThroughFirstLoad() {
    for (int frame = 0; frame < 60 * 10 && Posts(EventID::OnAnimationEndLoading) == 0; ++frame)
        Step();
    // The count runs from the start of the test, so exactly 1 also fails a load that ended twice.
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(Posts(EventID::OnAnimationEndLoading), 1) << "the first load ends within 10 s";
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
}

void ScreensFixture::Tap(const char* name) {
    const ControlLocator* locator = engine().GetSystem<ControlLocator>();
    const std::optional<Vec2> at = locator->LocateControl(name);
    ASSERT_TRUE(at) << "no shown control " << name;
    TapAt(*at);
}

void ScreensFixture::TapAt(const Vec2& canvas) {
    const Vec2 screen = engine().GetSystem<ControlLocator>()->CanvasToScreen(canvas);
    Input& input = *engine().GetSystem<Input>();
    input.QueueDown(screen);
    // The press gets a frame of its own before the release is queued, so a tap moves the game on
    // by two frames.
    Step();
    input.QueueUp(screen);
    Step();
}

UIController& ScreensFixture::controller() {
    return *UIController::instance;
}

UILoading& ScreensFixture::loading() {
    return *Screen("UILoading").gameObject().GetComponent<UILoading>();
}

UIMain& ScreensFixture::main() {
    return *controller().UIMain;
}

BaseUI& ScreensFixture::Screen(const char* name) {
    const Scene* persistent = engine().scenes.GetSceneByBuildIndex(0);
    GameObject* canvas = persistent ? persistent->FindRoot("Canvas") : nullptr;
    for (int i = 0; canvas && i < canvas->transform.ChildCount(); ++i) {
        GameObject& child = canvas->transform.GetChild(i)->gameObject();
        if (child.name == name)
            if (BaseUI* ui = child.GetComponent<BaseUI>()) return *ui;
    }
    ADD_FAILURE() << "no screen " << name << " on the persistent canvas";
    // A reference must be returned and there is none to give, so a wrong name ends the whole test
    // program, not just this test.
    std::abort();
}

} // namespace heft::test
