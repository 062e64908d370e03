#pragma once
// Owns every GameObject and drives the behaviour life cycle (see Component.h): activation,
// the per-frame Start/Update/LateUpdate passes, and destruction at the end of the frame.
//
// Per-frame cost: the update passes walk flat lists of the behaviours that override Update or
// LateUpdate; removal leaves a hole that the pass compacts afterwards, so enabling, disabling
// and destroying never shift the lists mid-pass and steady play allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heft {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scene;
class Scheduler;
class Transform;

class World {
public:
    World(Engine& engine, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new object, a root of `scene` or a child of `parent` (whose scene it joins).
    GameObject* Create(std::string name, Scene* scene, Transform* parent = nullptr);
    GameObject* CreateTemplate(std::string name, Scene* owner, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Scene* scene, Transform* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Frees a scene's templates and queues its objects for destruction at the end of the frame.
    void DestroySceneContents(Scene& scene);
    // Moves a root object between scenes.
    void MoveToScene(GameObject& root, Scene& scene);

    // While a batch is open, new objects run no callbacks; closing the outermost batch runs
    // Awake/OnEnable for them in creation order. Scene builders run inside a batch.
    void BeginBatch();
    void EndBatch();

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Destroys what was destroyed this frame; runs until no more destroys were requested.
    void ProcessDestroyed();
    // Destroys every object now, with the callbacks (the engine shuts down); objects made by
    // those callbacks go too.
    void DestroyAll();

    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Called for every object just before it is freed (systems drop their references).
    void SetDestroyObserver(std::function<void(GameObject&)> observer) {
        destroyObserver_ = std::move(observer);
    }
    // Called when an object's place or parts change: it is made, shown or hidden (its own active
    // flag), given another parent or place among its siblings, another layer, or a component of
    // it joins, leaves or is enabled or disabled. Once per change, for the object changed, not
    // its subtree.
    void SetHierarchyObserver(std::function<void(GameObject&)> observer) {
        hierarchyObserver_ = std::move(observer);
    }
    void NotifyHierarchyChanged(GameObject& object) {
        if (hierarchyObserver_) hierarchyObserver_(object);
    }

    Engine& engine() const { return engine_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t UpdateListSize() const { return update_.size(); }

    // --- Used by GameObject, Transform and Behaviour ---
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void Attach(GameObject& object, Component& component);
    void OnParentChanged(GameObject& object, Transform* oldParent);

private:
    GameObject* NewObject(std::string name, Scene* scene, Transform* parent, bool isTemplate);
    void RefreshActive(GameObject& object);
    void Sync(Behaviour& behaviour);
    void SyncObject(GameObject& object);
    void Disable(Behaviour& behaviour);
    void AddToLists(Behaviour& behaviour);
    void RemoveFromLists(Behaviour& behaviour);
    void Teardown(GameObject& object);
    void TeardownPass(GameObject& object, bool destroyPass);
    void Free(GameObject& object);
    // Frees every object without callbacks.
    void FreeAll();
    void RemoveRootFrom(Scene& scene, GameObject& object);
    static void SetSceneOfSubtree(GameObject& root, Scene* scene);
    // Drops the objects that go with an ancestor that is also being destroyed.
    static void KeepTopmost(std::vector<GameObject*>& doomed);
    template <typename F>
    void ForEachAwakeBehaviour(F&& call);
    void ProcessDestroyedComponents();
    GameObject* CloneTree(const GameObject& original, Scene* scene, Transform* parent, class CloneMap& map,
                          std::vector<GameObject*>& made);
    static void Compact(std::vector<Behaviour*>& list, bool late);

    Engine& engine_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> update_;
    std::vector<Behaviour*> lateUpdate_;
    std::vector<Behaviour*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> destroyBatch_;
    std::vector<Component*> destroyComponents_;
    std::vector<GameObject*> batch_;
    int batchDepth_ = 0;
    std::uint32_t nextId_ = 1;
    std::function<void(GameObject&)> destroyObserver_;
    std::function<void(GameObject&)> hierarchyObserver_;
};

} // namespace heft
