#pragma once
// An engine system (input, UI, physics, tweens, animation, camera rig, particles, audio,
// preferences, rendering) hooks into the frame at fixed points. Within each phase the engine
// calls its systems in the order they were added, and app/SystemTable.cpp adds them in frame
// order. See Engine::Frame for where each phase runs.
//
// Components reach a system through the engine that owns their object:
// `engine().GetSystem<PhysicsSystem>()`. Services that only some systems can give (screenshots,
// control positions for the automation driver) are interfaces of their own (AutomationServices.h).

#include <nlohmann/json_fwd.hpp>

namespace heft {

class Engine;
class GameObject;

class System {
public:
    virtual ~System() = default;

    // The engine the system was added to; set by Engine::AddSystem, so not yet in the constructor.
    Engine& engine() const { return *engine_; }

    // Before the behaviours' Update: input is read here, then UI events are delivered.
    virtual void EarlyUpdate() {}
    // Zero or more times per frame, on the fixed step of game time (physics).
    virtual void FixedUpdate(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After the behaviours' Update and the scheduler (tweens, animators).
    virtual void Update() {}
    // After the behaviours' LateUpdate (camera rig, particles, audio).
    virtual void LateUpdate() {}
    // After destroyed objects were freed (UI layout, preferences saved).
    virtual void EndFrame() {}
    // Draws the frame (windowed and offscreen runs only).
    virtual void Render() {}
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    // An object was made, shown or hidden, reparented or reordered, given another layer, or its
    // components changed (World::SetHierarchyObserver).
    virtual void OnHierarchyChanged(GameObject& object) { (void)object; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Adds this system's fields to the automation dump.
    virtual void Dump(nlohmann::json& root) const { (void)root; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

} // namespace heft
