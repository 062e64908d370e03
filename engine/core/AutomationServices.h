#pragma once
// What the automation driver (and the F12 screenshot) asks of the running systems. Each is a
// small interface implemented by the one system that can answer it, found with
// `engine.GetSystem<ScreenCapture>()`; a run without that system has no such service.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heft {

// Implemented by the renderer.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Writes the last rendered frame as a PNG; false (after a log line) when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
};

// A shown control that takes touches (a button, interactable or not): its object's name and
// its rectangle in screen pixels (origin bottom-left). The name lives as long as the object.
struct ShownControl {
    std::string_view name;
    Vec2 min, max;
};

// Implemented by the UI system.
class ControlLocator {
public:
    virtual ~ControlLocator() = default;
    // Screen pixels (origin bottom-left) of a point in canvas units (origin top-left).
    virtual Vec2 CanvasToScreen(const Vec2& canvas) const = 0;
    // Canvas position of the centre of the shown control with this object name.
    virtual std::optional<Vec2> LocateControl(std::string_view name) const = 0;
    // Replaces `out` with every shown control, in draw order; keeps its capacity.
    virtual void ShownControls(std::vector<ShownControl>& out) const = 0;
};

} // namespace heft
