#pragma once
// A named object in a scene: one Transform, a layer and a list of components. Objects are made
// with CreateGameObject, as copies of a template with Instantiate, or by scene builders, and
// owned by the World; Destroy takes effect at the end of the frame.
//
// Template objects (CreateTemplate) are the blueprints Instantiate copies: they belong to a
// scene for their lifetime, are never active, run no callbacks and are seen by no system.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace heft {

class Engine;
class GameObject;
class Scene;
class World;

// An object's layer, 0..31: reads as an int; setting another value tells the world (the physics
// filter follows it), as a change of the object's parts does.
class ObjectLayer {
public:
    explicit ObjectLayer(GameObject& owner) : owner_(&owner) {}
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int value);
    operator int() const { return value_; }

private:
    GameObject* owner_;
    int value_ = 0;
};

class GameObject {
public:
    GameObject(World& world, std::string name, std::uint32_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform;
    ObjectLayer layer{*this};

    std::uint32_t id() const { return id_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and Awake on first activation) on the subtree at once.
    void SetActive(bool active);
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }
    // True from Destroy (of this object or an ancestor) until it is freed at the end of the frame.
    bool IsDestroyed() const;
    World& world() const { return *world_; }
    Engine& engine() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component joins or leaves: caches of an object's parts compare it.
    std::uint32_t ComponentsVersion() const { return componentsVersion_; }

private:
    friend class World;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, Component::Cloner cloner, ComponentType::Slot slot,
                bool wantsUpdate, bool wantsLateUpdate);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    std::uint32_t id_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsVersion_ = 0;
    Scene* scene_ = nullptr;
    std::size_t worldIndex_ = 0; // slot in World's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool awaitingBatch_ = false; // built by a builder or Instantiate; callbacks wait for the end of it
};

// --- Free functions in the spirit of the engine's model ---

// A new empty object in the scene being built or, otherwise, the active scene.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
// A template object owned by `owner` (default: the scene being built or the active scene).
GameObject* CreateTemplate(std::string name, Transform* parent = nullptr, Scene* owner = nullptr);
// Deep copy of `original` with its components' settings. The copy keeps the original's own
// active flag and lands under `parent` or as a root of the active scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object (and its children) into the persistent scene (build index 0).
void DontDestroyOnLoad(GameObject* object);

// --- Template definitions ---

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& source) -> Component* { return new T(static_cast<const T&>(source)); };
    bool wantsUpdate = false;
    bool wantsLate = false;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        // A class that does not declare Update names Behaviour::Update here; such behaviours
        // stay out of the per-frame lists. Engine callbacks are declared public.
        wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        wantsLate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    Attach(std::move(component), cloner, ComponentType::SlotOf<T>(), wantsUpdate, wantsLate);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_)
        if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.Children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform.Children())
        child->gameObject().CollectInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

} // namespace heft
