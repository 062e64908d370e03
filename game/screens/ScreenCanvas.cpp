/*
 * Creates the persistent canvas with its scalers and UIController, and returns the handle that the
 * screen builders take. The effect layer comes from a separate call, since children draw in order
 * and it belongs between other screens.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/CanvasReferenceScaler.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIController.h"
#include "game/screens/Widgets.h"

ScreenCanvas BuildScreenCanvas(const ScreenContent& content) {
    heft::GameObject* root = heft::CreateGameObject("Canvas");
    auto* canvas = root->AddComponent<heft::Canvas>();
    canvas->sortingOrder = ScreenCanvas::kSortingOrder;
    root->AddComponent<heft::RectTransform>();
    root->AddComponent<heft::CanvasScaler>();    // 1080 x 1920, matching the width...
    root->AddComponent<CanvasReferenceScaler>(); // ...or the height on a screen wider than 16:9
    auto* controller = root->AddComponent<UIController>();
    controller->canvas = canvas;
    // The handle refers to the transform and controller but copies the content, so it must not
    // outlive the canvas.
    return {root->transform, *controller, content};
}

void BuildEffectLayer(const ScreenCanvas& screens) {
    screens.controller.effectLayer = &Widgets::Filling("Effects", screens.root)->transform;
}
