/*
 * Joins the object model's calls to the World, which does the creating, copying, activating and
 * destroying. The free functions first settle which engine and which scene a call concerns, then
 * pass it on. Attach is where a component built by AddComponent gets its type data and enters both
 * the object's list and the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace heft {

ObjectLayer& ObjectLayer::operator=(int value) {
    // Writing the same value again stops here, so the world is told of real changes only.
    if (value == value_) return *this;
    value_ = value;
    owner_->world().NotifyHierarchyChanged(*owner_);
    return *this;
}

GameObject::GameObject(World& world, std::string objectName, std::uint32_t id)
    : name(std::move(objectName)), transform(*this), world_(&world), id_(id) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

Engine& GameObject::engine() const {
    return world_->engine();
}

// Destroy need not mark a whole subtree for this to hold: the walk goes up to the root and stops
// at the first marked ancestor, so a call costs at most the object's depth.
bool GameObject::IsDestroyed() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (t->gameObject().pendingDestroy_) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                        ComponentType::Slot slot, bool wantsUpdate, bool wantsLateUpdate) {
    // Stays valid after the move below, which passes on the pointer and leaves the component where
    // it is.
    Component& c = *component;
    c.cloner_ = cloner;
    c.typeSlot_ = slot;
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        b->wantsUpdate_ = wantsUpdate;
        b->wantsLateUpdate_ = wantsLateUpdate;
    }
    components_.push_back(std::move(component));
    // The list and its version are both up to date before the world hears of the component, so
    // whatever runs from there can already find it.
    ++componentsVersion_;
    world_->Attach(*this, c);
}

namespace {
// The engine a new object joins: its parent's, or the running one for a new root.
Engine& EngineFor(const Transform* parent) {
    // A child can be made without touching the static engine; a root needs a running one, because
    // Current aborts without it.
    return parent ? parent->gameObject().engine() : Engine::Current();
}
} // namespace

GameObject* CreateGameObject(std::string name, Transform* parent) {
    Engine& e = EngineFor(parent);
    return e.world.Create(std::move(name), e.scenes.SceneForNewObjects(), parent);
}

GameObject* CreateTemplate(std::string name, Transform* parent, Scene* owner) {
    Engine& e = EngineFor(parent);
    return e.world.CreateTemplate(std::move(name), owner ? owner : e.scenes.SceneForNewObjects(), parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    // The original's engine is used, not the parent's, so a copy without a parent needs no lookup
    // of the running engine.
    Engine& e = original.engine();
    return e.world.Instantiate(original, e.scenes.SceneForNewObjects(), parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    Engine& e = original.engine();
    e.world.BeginBatch(); // place the copy before its Awake runs
    GameObject* copy = e.world.Instantiate(original, e.scenes.SceneForNewObjects(), parent);
    copy->transform.SetPosition(position);
    copy->transform.SetRotation(rotation);
    e.world.EndBatch();
    return copy;
}

void Destroy(GameObject* object) {
    if (object) object->world().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().world().Destroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child is refused with a log line and stays in its scene.
    if (object->transform.Parent()) {
        Log::Error("DontDestroyOnLoad works on root objects only ('{}' has a parent)", object->name);
        return;
    }
    object->world().MoveToScene(*object, object->engine().scenes.Persistent());
}

} // namespace heft
