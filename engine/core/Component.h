#pragma once
// Components are the parts of a GameObject; Behaviours are components with an `enabled` flag
// and the engine's callbacks.
//
// Life cycle of a Behaviour, the one contract every behaviour relies on:
// - Awake: once, when the behaviour first exists on an object that is active in the
//   hierarchy (at once for AddComponent on an active object; when the object is first
//   activated otherwise; after the whole hierarchy is built for scene builders and
//   Instantiate, so fields set by the builder are in place).
// - OnEnable: after Awake, and every time the behaviour becomes enabled while its object is
//   active in the hierarchy.
// - Start: once, at the start of the first frame after it was first enabled, before its first
//   Update. A behaviour disabled before that frame gets Start when it is next enabled.
// - Update, then LateUpdate: every frame while enabled and active, once Start has run.
//   Behaviours that become enabled during a frame are first updated in the next frame.
// - OnDisable: when it was enabled and its `enabled` flag or its object's active state turns
//   it off, and before OnDestroy.
// - OnDestroy: once, at the end of the frame in which it or its object was destroyed, if Awake
//   ran. Destroying a hierarchy first disables all of it, then destroys all of it.
// - Shutting the engine down destroys every object this way, root by root, while the systems
//   still run; objects made by those callbacks go too.
// Order among behaviours: creation order for Awake, Start, Update and LateUpdate; hierarchy
// order (parent first, then children in order) for activation and destruction.
// OnApplicationPause and OnApplicationQuit reach every awake behaviour; collision and
// controller-hit reports come from the physics system.

#include "engine/core/ComponentType.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <string>
#include <type_traits>

namespace heft {

class GameObject;
class Transform;
class CloneMap;
class Engine;
class World;
struct Collision;
struct ControllerColliderHit;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    // The engine of this component's object: the way to its systems (engine().GetSystem<T>()).
    Engine& engine() const;
    Transform& transform() const;
    const std::string& name() const;

protected:
    Component() = default;
    // Copying (Instantiate) copies a component's settings, never its owner or run-time state.
    Component(const Component&) : owner_(nullptr) {}
    Component& operator=(const Component&) = delete;

    // Called on the copy after a whole hierarchy was cloned: point references that lay inside
    // the original hierarchy at the matching objects of the copy (map.Remap(ptr)).
    virtual void OnCloned(const CloneMap& map) { (void)map; }

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    using Cloner = Component* (*)(const Component&);
    template <typename T>
    friend T* ComponentCast(Component* component);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr; // set by AddComponent<T>; copies the concrete type
    ComponentType::Slot typeSlot_ = ComponentType::kNoSlot; // the concrete class's, set with cloner_
    bool isBehaviour_ = false;
    bool pendingDestroy_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return onEnableCalled_; }

    // --- Engine callbacks (see the life cycle above) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { (void)hit; }

    // --- Delayed calls (game time). They survive deactivation and end when this behaviour is
    // destroyed. The method must be a non-virtual member of the calling class: cancelling
    // compares member pointers. ---
    template <typename T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        Sched().Invoke(this, static_cast<Scheduler::Method>(method), delaySeconds);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        Sched().CancelInvoke(this, static_cast<Scheduler::Method>(method));
    }
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return Sched().IsInvoking(this, static_cast<Scheduler::Method>(method));
    }
    void CancelInvoke() { Sched().CancelAllInvokes(this); }

    // --- Routines: run at once up to their first wait, then resumed by the engine after each
    // frame's updates. They end when finished, when stopped, when this object is deactivated
    // or when this behaviour is destroyed. ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- Repeating timers: call `tick` every `intervalSeconds` of game or real time while this
    // behaviour stays enabled; OnDisable ends them. ---
    TimerHandle Every(float intervalSeconds, std::function<void()> tick, Clock clock = Clock::Game);
    void StopTimer(TimerHandle handle);

protected:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { isBehaviour_ = true; }

private:
    friend class World;
    friend class GameObject;
    Scheduler& Sched() const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool wantsUpdate_ = false;     // the concrete class overrides Update
    bool wantsLateUpdate_ = false; // the concrete class overrides LateUpdate
    int updateSlot_ = -1;          // index in World's update list while listed
    int lateUpdateSlot_ = -1;
};

// The component as a T, or null when it is none: what dynamic_cast<T*> answers, through the
// table of ComponentType.h.
template <typename T>
T* ComponentCast(Component* component) {
    using namespace ComponentType;
    using Plain = std::remove_const_t<T>;
    if (!component) return nullptr;
    if constexpr (std::is_same_v<Plain, Behaviour>) {
        return component->isBehaviour_ ? static_cast<T*>(component) : nullptr;
    } else {
        const Slot concrete = component->typeSlot_;
        if (concrete == kNoSlot) return dynamic_cast<T*>(component);
        if constexpr (std::is_final_v<Plain>) {
            return concrete == SlotOf<Plain>() ? static_cast<T*>(component) : nullptr;
        } else {
            const Slot query = SlotOf<Plain>();
            std::int32_t offset = CastTable::Find(concrete, query);
            if (offset == CastTable::kUnknown) {
                T* found = dynamic_cast<T*>(component);
                offset = found ? static_cast<std::int32_t>(reinterpret_cast<const char*>(found) -
                                                           reinterpret_cast<const char*>(component))
                               : CastTable::kNotA;
                CastTable::Store(concrete, query, offset);
                return found;
            }
            if (offset == CastTable::kNotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
    }
}

template <typename T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace heft
