#include "game/hole/Joystick.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/RectTransform.h"
#include "game/hole/GameAttackHoleManager.h"

#include <glm/geometric.hpp>

namespace {
constexpr float kDeadZone = 0.00001f; // offsets this short count as none
}

void Joystick::Start() {
    ShowHide(false);
}

void Joystick::ShowHide(bool state) {
    if (center) center->gameObject().SetActive(state);
    if (knob) knob->gameObject().SetActive(state);
}

heft::Vec2 Joystick::TouchOnCanvas(const heft::Input& input) const {
    const heft::Canvas* canvas = gameObject().GetComponentInParent<heft::Canvas>();
    // Without a parent canvas the raw screen position serves as the canvas position.
    const heft::Vec2 screen = input.PointerPosition(0);
    if (!canvas) return screen;
    return heft::Vec2(heft::CanvasPositioning::ScreenToCanvasPosition(*canvas, heft::Vec3(screen, 0.0f)));
}

void Joystick::LateUpdate() {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    const heft::Input* input = engine().GetSystem<heft::Input>();
    if (!manager || manager->time <= 0 || !center || !knob || !input) {
        direction = heft::Vec2(0.0f);
        return;
    }
    const heft::Vec2 p = TouchOnCanvas(*input);
    if (input->GetPointerDown(0)) {
        ShowHide(true);
        knob->SetAnchoredPosition(p);
        center->SetAnchoredPosition(p);
        // The direction stays as it was for this frame; a finger that lifted in the same frame
        // (a quick tap on a slow device) goes on to the release.
        if (input->GetPointer(0)) return;
    }
    if (input->GetPointer(0)) {
        const heft::Vec2 c = center->anchoredPosition();
        const float r = center->size().x * range;
        heft::Vec2 k = p;
        if (glm::length(k - c) > r) k = c + glm::normalize(k - c) * r;
        knob->SetAnchoredPosition(k);
        // A floating base follows the finger so that the knob sits under it again, the base
        // trailing at r; the knob goes with it (moving the base alone would leave the knob
        // behind, and a drag of more than 2r in one frame would point the stick backwards).
        if (glm::length(p - k) >= kDeadZone && !fixedJoystick) {
            center->SetAnchoredPosition(c + (p - k));
            knob->SetAnchoredPosition(p);
        }
        const heft::Vec2 offset = knob->anchoredPosition() - center->anchoredPosition();
        direction = glm::length(offset) > kDeadZone ? glm::normalize(offset) : heft::Vec2(0.0f);
        return;
    }
    if (input->GetPointerUp(0)) {
        ShowHide(false);
        direction = heft::Vec2(0.0f);
    }
}

void Joystick::OnCloned(const heft::CloneMap& map) {
    center = map.Remap(center);
    knob = map.Remap(knob);
}
