/*
 * Builds a canvas with a stretched overlay below it and points the effect manager at both.
 */
#include "tests/support/TextCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/EffectManager.h"

namespace heft::test {

void GiveTextCanvas(EffectManager& effects) {
    GameObject* canvas = CreateGameObject("Canvas");
    effects.textCanvas = canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* overlay = CreateGameObject("UIMain", &canvas->transform);
    overlay->AddComponent<RectTransform>()->Stretch();
    // The layer is the overlay's transform and not the canvas's, so the texts' parent is the
    // full-screen child.
    effects.textLayer = &overlay->transform;
}

} // namespace heft::test
