/*
 * Turns a control's name into a screen point and queues a touch there, remembering the point until
 * the release.
 */
#include "game/bots/ScreenFinger.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

bool ScreenFinger::Press(heft::Engine& engine, std::string_view control) {
    heft::Input* input = engine.GetSystem<heft::Input>();
    const heft::ControlLocator* locator = engine.GetSystem<heft::ControlLocator>();
    if (!input || !locator) return false;
    const auto at = locator->LocateControl(control);
    if (!at) return false;
    at_ = locator->CanvasToScreen(*at);
    input->QueueDown(at_);
    down_ = true;
    return true;
}

bool ScreenFinger::Lift(heft::Engine& engine) {
    if (!down_) return false;
    // Releasing at the stored point works even if the control has moved or gone since the press.
    if (heft::Input* input = engine.GetSystem<heft::Input>()) input->QueueUp(at_);
    down_ = false;
    return true;
}
