#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/ScreenBot.h"
#include "game/effects/CanvasReferenceScaler.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIBonusLevel.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "game/screens/UINewWeight.h"
#include "game/screens/UITimeUp.h"
#include "game/screens/Widgets.h"

ScreenCanvas BuildScreenCanvas(const GameContent& content) {
    heft::GameObject* root = heft::CreateGameObject("Canvas");
    auto* canvas = root->AddComponent<heft::Canvas>();
    canvas->sortingOrder = ScreenCanvas::kSortingOrder;
    root->AddComponent<heft::RectTransform>();
    root->AddComponent<heft::CanvasScaler>();    // 1080 x 1920, matching the width...
    root->AddComponent<CanvasReferenceScaler>(); // ...or the height on a screen wider than 16:9
    auto* controller = root->AddComponent<UIController>();
    controller->canvas = canvas;
    return {root->transform, *controller, content};
}

void BuildScreenBot(const ScreenCanvas& screens) {
    auto* bot = screens.root.gameObject().AddComponent<ScreenBot>();
    heft::GameObject& canvas = screens.root.gameObject();
    bot->bonus = canvas.GetComponentInChildren<UIBonusLevel>(true);
    bot->endGame = canvas.GetComponentInChildren<UIEndGame>(true);
    bot->newWeight = canvas.GetComponentInChildren<UINewWeight>(true);
    bot->hud = canvas.GetComponentInChildren<UIMiniGameAttackHole>(true);
    bot->timeUp = canvas.GetComponentInChildren<UITimeUp>(true);
}

void BuildEffectLayer(const ScreenCanvas& screens) {
    screens.controller.effectLayer = &Widgets::Filling("Effects", screens.root)->transform;
}
