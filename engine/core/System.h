#pragma once
// An engine system (input, tweens, physics, animation, rendering, audio, UI, preferences...)
// hooks into the frame at fixed points. Order() sorts systems within every phase, lowest
// first. See Engine::Frame for where each phase runs.

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace heft {

class GameObject;

class System {
public:
    virtual ~System() = default;

    virtual int Order() const { return 0; }
    // Before the behaviours' Update: input is read here, then UI events are delivered.
    virtual void EarlyUpdate() {}
    // Zero or more times per frame, on the fixed step of game time (physics).
    virtual void FixedUpdate(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After the behaviours' Update and the scheduler (tweens, animators).
    virtual void Update() {}
    // After the behaviours' LateUpdate (camera rig, particles, audio).
    virtual void LateUpdate() {}
    // After destroyed objects were freed (preferences are saved here).
    virtual void EndFrame() {}
    // Draws the frame (windowed and offscreen runs only).
    virtual void Render() {}
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Adds this system's fields to the automation dump.
    virtual void Dump(nlohmann::json& root) const { (void)root; }

    // --- Services the automation driver asks for; the first system that answers wins. ---
    // Writes the last rendered frame as a PNG; false when this system cannot.
    virtual bool Screenshot(const std::string& path) {
        (void)path;
        return false;
    }
    // Screen pixels (origin bottom-left) of a point in canvas units (origin top-left).
    virtual std::optional<Vec2> CanvasToScreen(const Vec2& canvas) const {
        (void)canvas;
        return std::nullopt;
    }
    // Canvas position of the centre of the shown control with this object name.
    virtual std::optional<Vec2> LocateControl(std::string_view name) const {
        (void)name;
        return std::nullopt;
    }
};

} // namespace heft
