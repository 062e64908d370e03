#pragma once
// A headless engine with the presentation systems, input, tweens and a 1080x1920 canvas, for UI
// tests.

#include "app/SystemTable.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {

class UiTestScene : public EngineFixture {
protected:
    UiTestScene() {
        SystemSetup systems = SystemSetup::Presentation(false);
        systems.input = true;
        systems.tweens = true;
        InstallSystems(engine(), std::move(systems));
        canvasObject = CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }

    // A control at `centre` (canvas units, origin bottom-left) of `size`, under `parent`.
    GameObject* Control(const char* name, const Vec2& centre, const Vec2& size,
                        GameObject* parent = nullptr) {
        GameObject* go = CreateGameObject(name, &(parent ? parent : canvasObject)->transform);
        auto* rect = go->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = Vec2(0.0f);
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(centre);
        go->AddComponent<Image>();
        return go;
    }
    // A full-screen group with a fader.
    GroupFader* Group(const char* name) {
        GameObject* go = CreateGameObject(name, &canvasObject->transform);
        go->AddComponent<RectTransform>()->Stretch();
        return go->AddComponent<GroupFader>();
    }
    Button* ButtonAt(const char* name, const Vec2& centre, int& clicks, GameObject* parent = nullptr) {
        GameObject* go = Control(name, centre, {200, 100}, parent);
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // A tap at a canvas point (origin bottom-left): down one frame, up the next.
    void Tap(const Vec2& canvasPoint) {
        const Vec2 screen = canvasPoint * canvas->scaleFactor();
        input().QueueDown(screen);
        Step();
        input().QueueUp(screen);
        Step();
    }

    Input& input() { return *engine().GetSystem<Input>(); }
    UiSystem& ui() { return *engine().GetSystem<UiSystem>(); }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

} // namespace heft::test
