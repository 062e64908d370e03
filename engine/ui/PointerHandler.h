#pragma once
// Pointer callbacks for behaviours on UI objects. A behaviour that also derives from
// PointerHandler gets them from the UiSystem: enter and exit while a finger is down and moves
// onto or off the control (a touch screen has no hover), down and up on it, and click when the
// finger lifts over the same control it went down on. Events go to the nearest object, from the
// touched graphic up its parents, that has a handler.

#include "engine/core/Math.h"

namespace heft {

struct PointerEvent {
    Vec2 position{0.0f}; // canvas units, origin bottom-left
    int pointerId = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) { (void)e; }
    virtual void OnPointerExit(const PointerEvent& e) { (void)e; }
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
};

} // namespace heft
