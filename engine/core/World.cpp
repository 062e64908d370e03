/*
 * Carries game objects from creation or cloning through activation and the frame passes to
 * destruction. Changes of active or enabled state go through Sync, which compares the wanted state
 * with the callbacks already made and runs Awake, OnEnable or OnDisable to close the gap. Enabling
 * enters a behaviour in the update lists and the start queue; disabling leaves null entries there,
 * which the passes skip. Destroy only marks and queues: ProcessDestroyed later runs the callbacks
 * for a whole batch and then frees it. Callbacks may call back into the world, so flags are set
 * before them and checked again after them.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace heft {

namespace {
constexpr int kShutdownRounds = 4; // callbacks that make objects while everything goes, nested this deep
} // namespace

World::World(Engine& engine, Scheduler& scheduler) : engine_(engine), scheduler_(scheduler) {
    update_.reserve(1024);
    lateUpdate_.reserve(256);
    startQueue_.reserve(256);
    destroyQueue_.reserve(256);
    destroyBatch_.reserve(256);
}

World::~World() {
    FreeAll();
}

// The lists of raw pointers are emptied before the behaviours they point to are freed with their
// objects. No callbacks run here.
void World::FreeAll() {
    update_.clear();
    lateUpdate_.clear();
    startQueue_.clear();
    // Freed in list order, a parent may go before its children: nothing may walk up from a child.
    for (const auto& o : objects_)
        o->transform.parent_ = nullptr;
    objects_.clear();
}

// --- Creation ---

GameObject* World::NewObject(std::string name, Scene* scene, Transform* parent, bool isTemplate) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject* raw = object.get();
    // The index is taken before the push, so it is the object's own place in objects_. Free
    // depends on it to find the object without a search.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    // Below a template everything is a template, whatever the caller asked for, and so never
    // becomes active.
    raw->isTemplate_ = isTemplate || (parent && parent->gameObject().isTemplate_);
    // With a parent the scene argument is ignored and the parent's scene is taken. Only an object
    // without a parent is listed by the scene itself.
    if (parent) {
        raw->scene_ = parent->gameObject().scene_;
        parent->children_.push_back(&raw->transform);
        raw->transform.parent_ = parent;
    } else {
        raw->scene_ = scene;
        if (scene) (raw->isTemplate_ ? scene->templates_ : scene->roots_).push_back(raw);
    }
    // The mark must be set before components arrive: Sync returns early on it, which is what holds
    // their callbacks back until EndBatch.
    if (batchDepth_ > 0) {
        raw->awaitingBatch_ = true;
        batch_.push_back(raw);
    }
    RefreshActive(*raw);
    NotifyHierarchyChanged(*raw);
    return raw;
}

GameObject* World::Create(std::string name, Scene* scene, Transform* parent) {
    return NewObject(std::move(name), scene, parent, false);
}

GameObject* World::CreateTemplate(std::string name, Scene* owner, Transform* parent) {
    return NewObject(std::move(name), owner, parent, true);
}

// The owner is set first because Sync reads it. On an active object outside a batch, Awake and
// OnEnable run before this returns.
void World::Attach(GameObject& object, Component& component) {
    component.owner_ = &object;
    NotifyHierarchyChanged(object);
    if (auto* b = ComponentCast<Behaviour>(&component)) Sync(*b);
}

// Copies depth first, parent before children, and lists the copies in that order in `made`.
// Components are added directly and not through Attach, so nothing is synced here; Instantiate
// finishes the work once the whole tree is in the map.
GameObject* World::CloneTree(const GameObject& original, Scene* scene, Transform* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
    GameObject* copy = NewObject(original.name, scene, parent, false);
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    // NewObject worked out the active state before the copied flag was in place, so it is worked
    // out again while the copy still has no components to call.
    RefreshActive(*copy);
    copy->transform.SetLocalPosition(original.transform.LocalPosition());
    copy->transform.SetLocalRotation(original.transform.LocalRotation());
    copy->transform.SetLocalScale(original.transform.LocalScale());
    map.Add(original, *copy);
    made.push_back(copy);
    for (const auto& c : original.components_) {
        if (!c->cloner_) {
            Log::Error("Instantiate: a component of '{}' cannot be copied; the copy goes without it",
                       original.name);
            continue;
        }
        std::unique_ptr<Component> clone(c->cloner_(*c));
        // Carried over so that the copy can itself be cloned later.
        clone->cloner_ = c->cloner_;
        clone->typeSlot_ = c->typeSlot_;
        clone->owner_ = copy;
        if (auto* b = ComponentCast<Behaviour>(clone.get())) {
            const auto* src = static_cast<const Behaviour*>(c.get());
            // AddToLists reads these flags when the clone is enabled, so they must match the
            // source by then.
            b->wantsUpdate_ = src->wantsUpdate_;
            b->wantsLateUpdate_ = src->wantsLateUpdate_;
        }
        map.Add(*c, *clone);
        copy->components_.push_back(std::move(clone));
        ++copy->componentsVersion_;
    }
    for (Transform* child : original.transform.children_)
        CloneTree(child->gameObject(), scene, &copy->transform, map, made);
    return copy;
}

// The batch holds Awake and OnEnable back until every OnCloned has run, so no callback meets a
// tree that is only partly copied. Inside an outer batch the callbacks wait for that one to close,
// and the root is returned before they have run.
GameObject* World::Instantiate(const GameObject& original, Scene* scene, Transform* parent) {
    BeginBatch();
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = CloneTree(original, scene, parent, map, made);
    for (GameObject* o : made)
        for (auto& c : o->components_)
            c->OnCloned(map);
    EndBatch();
    return root;
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Callbacks may create objects (into a fresh batch list): take this one.
    std::vector<GameObject*> built;
    built.swap(batch_);
    // All marks are cleared before the first callback, so an Awake that activates a later object
    // of the batch takes effect at once; that object's own turn then finds nothing left to do.
    for (GameObject* o : built)
        o->awaitingBatch_ = false;
    for (GameObject* o : built)
        if (!o->pendingDestroy_) SyncObject(*o);
}

// --- Activation ---

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform.parent_;
    // Three things must hold: the object's own flag, not being a template, and an active parent. A
    // child whose own flag is true is still inactive under a hidden parent.
    const bool active =
        object.activeSelf_ && !object.isTemplate_ && (!parent || parent->gameObject().activeInHierarchy_);
    // The new value is stored before the callbacks because Sync reads it, and the children read it
    // as their parent's. Without a change this object gets no callbacks, but its children are
    // still visited.
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        SyncObject(object);
    }
    // Children may have been added or removed by the callbacks: walk by index.
    for (std::size_t i = 0; i < object.transform.children_.size(); ++i)
        RefreshActive(object.transform.children_[i]->gameObject());
}

// Walks by index because a callback may add components and move the vector's storage; the added
// ones are reached too.
void World::SyncObject(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (auto* b = ComponentCast<Behaviour>(object.components_[i].get())) Sync(*b);
}

// onEnableCalled_ holds what the behaviour was last told, so a call with nothing changed does
// nothing. Awake runs on the first sync with an active object, even when enabled_ is false;
// OnEnable waits for both.
void World::Sync(Behaviour& b) {
    GameObject& o = *b.owner_;
    if (o.awaitingBatch_ || b.pendingDestroy_) return;
    if (!o.activeInHierarchy_) {
        if (b.onEnableCalled_) Disable(b);
        return;
    }
    if (!b.awoken_) {
        // Set before the call, so a nested Sync from inside Awake does not run it a second time.
        b.awoken_ = true;
        b.Awake();
        if (!o.activeInHierarchy_ || b.pendingDestroy_) return; // Awake switched it off again
    }
    if (b.enabled_ && !b.onEnableCalled_) {
        // Flag and lists come before the callback, so an OnEnable that disables its own behaviour
        // is undone in full: SetEnabled(false) reaches Sync, which sees onEnableCalled_ and calls
        // Disable.
        b.onEnableCalled_ = true;
        AddToLists(b);
        b.OnEnable();
    } else if (!b.enabled_ && b.onEnableCalled_) {
        Disable(b);
    }
}

void World::Disable(Behaviour& b) {
    b.onEnableCalled_ = false;
    RemoveFromLists(b);
    scheduler_.StopTimers(&b);
    // Timers stop in either case, but StopAll runs only when the object itself is inactive, so
    // what StopTimers leaves running outlives a mere switch of enabled_.
    if (!b.owner_->activeInHierarchy_) scheduler_.StopAll(&b);
    b.OnDisable();
}

void World::SetActive(GameObject& object, bool active) {
    // Compares the object's own flag, not its state in the hierarchy. Under an inactive parent the
    // flag changes and no callbacks run.
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    NotifyHierarchyChanged(object);
    RefreshActive(object);
}

void World::SetEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // Before Attach there is no owner: the flag is just stored, and Attach syncs with it.
    if (!b.owner_) return;
    NotifyHierarchyChanged(*b.owner_);
    Sync(b);
}

// Expects parent_ to name the new parent already. An object made a root stays in the scene it was
// in, while a child moves to its parent's scene with its whole subtree.
void World::OnParentChanged(GameObject& object, Transform* oldParent) {
    Scene* oldScene = object.scene_;
    if (!oldParent && oldScene) RemoveRootFrom(*oldScene, object);
    Transform* parent = object.transform.parent_;
    Scene* scene = parent ? parent->gameObject().scene_ : oldScene;
    if (!parent && scene && !object.isTemplate_) scene->roots_.push_back(&object);
    if (scene != oldScene) SetSceneOfSubtree(object, scene);
    NotifyHierarchyChanged(object);
    // Comes last, so the callbacks see the scene lists and pointers already updated.
    RefreshActive(object);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    // A child, or a root already in that scene, is left alone. The active state does not depend on
    // the scene, so a move runs no callbacks.
    if (root.transform.parent_ || root.scene_ == &scene) return;
    if (root.scene_) RemoveRootFrom(*root.scene_, root);
    root.transform.parent_ = nullptr;
    scene.roots_.push_back(&root);
    SetSceneOfSubtree(root, &scene);
}

void World::SetSceneOfSubtree(GameObject& root, Scene* scene) {
    root.scene_ = scene;
    for (Transform* child : root.transform.children_)
        SetSceneOfSubtree(child->gameObject(), scene);
}

void World::RemoveRootFrom(Scene& scene, GameObject& object) {
    auto& list = object.isTemplate_ ? scene.templates_ : scene.roots_;
    auto it = std::find(list.begin(), list.end(), &object);
    HEFT_ASSERT(it != list.end(), "a root object is listed by its scene");
    if (it != list.end()) list.erase(it);
}

// --- Per-frame lists ---

void World::AddToLists(Behaviour& b) {
    // A slot of -1 means not listed; otherwise it is the entry's index, so removal needs no
    // search. With three entries in update_ the new one gets slot 3.
    if (b.wantsUpdate_ && b.updateSlot_ < 0) {
        b.updateSlot_ = static_cast<int>(update_.size());
        update_.push_back(&b);
    }
    if (b.wantsLateUpdate_ && b.lateUpdateSlot_ < 0) {
        b.lateUpdateSlot_ = static_cast<int>(lateUpdate_.size());
        lateUpdate_.push_back(&b);
    }
    // A behaviour is started once, so enabling it again later does not queue it. One disabled
    // before its Start is taken off the queue and queued anew when next enabled.
    if (!b.started_ && !b.queuedForStart_) {
        b.queuedForStart_ = true;
        startQueue_.push_back(&b);
    }
}

void World::RemoveFromLists(Behaviour& b) {
    HEFT_ASSERT(b.updateSlot_ < 0 || update_[static_cast<std::size_t>(b.updateSlot_)] == &b,
                "a behaviour's update slot holds it");
    HEFT_ASSERT(b.lateUpdateSlot_ < 0 || lateUpdate_[static_cast<std::size_t>(b.lateUpdateSlot_)] == &b,
                "a behaviour's late-update slot holds it");
    // Entries are set to null and not erased, since a pass may be walking the list and the other
    // slots must stay right. A second call finds -1 and does nothing.
    if (b.updateSlot_ >= 0) update_[static_cast<std::size_t>(b.updateSlot_)] = nullptr;
    if (b.lateUpdateSlot_ >= 0) lateUpdate_[static_cast<std::size_t>(b.lateUpdateSlot_)] = nullptr;
    b.updateSlot_ = -1;
    b.lateUpdateSlot_ = -1;
    if (b.queuedForStart_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
        b.queuedForStart_ = false;
    }
}

// Closes the gaps in place and keeps the order. A list of first, null, second becomes first,
// second with slots 0 and 1; `out` never passes the reading position, so no unread entry is
// overwritten.
void World::Compact(std::vector<Behaviour*>& list, bool late) {
    std::size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        (late ? b->lateUpdateSlot_ : b->updateSlot_) = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
}

void World::RunStarts() {
    // Start may enable more behaviours; they start in this pass too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        // Entry and flag are cleared before Start, so a Start that disables its behaviour finds
        // nothing to remove from the queue.
        startQueue_[i] = nullptr;
        b->queuedForStart_ = false;
        if (b->started_ || !b->onEnableCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

void World::RunUpdates() {
    // The count is fixed up front: behaviours enabled during the pass land behind it and wait for
    // the next one. Compacting must wait for the end, as it moves entries.
    const std::size_t count = update_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = update_[i]; b && b->started_) b->Update();
    Compact(update_, false);
}

void World::RunLateUpdates() {
    // A behaviour enabled during the update pass is already in this list, but is passed over until
    // its Start has run.
    const std::size_t count = lateUpdate_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = lateUpdate_[i]; b && b->started_) b->LateUpdate();
    Compact(lateUpdate_, true);
}

// Being awake is the only test, so disabled behaviours and those on inactive objects are called
// too once they have had their Awake.
template <typename F>
void World::ForEachAwakeBehaviour(F&& call) {
    // By index: the callbacks may add objects and components.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k)
            if (auto* b = ComponentCast<Behaviour>(objects_[i]->components_[k].get()); b && b->awoken_)
                call(*b);
}

void World::BroadcastPause(bool paused) {
    ForEachAwakeBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    ForEachAwakeBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// --- Destruction ---

void World::Destroy(GameObject& object) {
    // The flag keeps an object from being queued, and so freed, twice. The object itself stays in
    // place until ProcessDestroyed.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    // From here on Sync ignores the component, so its OnDisable waits for the destroy pass.
    component.pendingDestroy_ = true;
    destroyComponents_.push_back(&component);
}

void World::DestroySceneContents(Scene& scene) {
    for (GameObject* root : scene.roots_)
        Destroy(*root);
    for (GameObject* t : scene.templates_)
        Destroy(*t);
}

void World::Teardown(GameObject& object) {
    // First the whole subtree is disabled, then destroyed, each pass in hierarchy order, so no
    // OnDestroy meets a neighbour that is still enabled. Marking the subtree keeps a Destroy
    // from a callback from queueing an object that is freed here anyway.
    TeardownPass(object, false);
    TeardownPass(object, true);
}

void World::TeardownPass(GameObject& object, bool destroyPass) {
    object.pendingDestroy_ = true;
    // Cleared before Disable, which then stops everything the scheduler runs for the behaviour and
    // not just its timers.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = ComponentCast<Behaviour>(object.components_[i].get());
        if (!b) continue;
        if (!destroyPass) {
            if (b->onEnableCalled_) Disable(*b);
            continue;
        }
        // A behaviour that never had Awake gets no OnDestroy. With awoken_ cleared Sync could take
        // it for a new one, so pendingDestroy_ is set to stop it there.
        if (b->awoken_) {
            b->awoken_ = false;
            b->pendingDestroy_ = true;
            b->OnDestroy();
        }
        scheduler_.Forget(b);
    }
    for (std::size_t i = 0; i < object.transform.children_.size(); ++i)
        TeardownPass(object.transform.children_[i]->gameObject(), destroyPass);
}

void World::Free(GameObject& object) {
    // Each child removes itself from children_ as it is freed, which is what ends this loop;
    // taking the last one leaves nothing to shift.
    while (!object.transform.children_.empty())
        Free(object.transform.children_.back()->gameObject());
    if (destroyObserver_) destroyObserver_(object);
    if (Transform* parent = object.transform.parent_) {
        auto& siblings = parent->children_;
        const auto it = std::find(siblings.begin(), siblings.end(), &object.transform);
        HEFT_ASSERT(it != siblings.end(), "a child is listed by its parent");
        if (it != siblings.end()) siblings.erase(it);
    } else if (object.scene_) {
        RemoveRootFrom(*object.scene_, object);
    }
    // Must come before the components are freed, or the passes would walk over dead pointers.
    for (auto& c : object.components_)
        if (auto* b = ComponentCast<Behaviour>(c.get())) RemoveFromLists(*b);
    // Swap-remove from the object list.
    const std::size_t index = object.worldIndex_;
    // The last object fills the gap: freeing index 1 of four moves the one at 3 to 1 and corrects
    // its index. `doomed` keeps the object alive until the function returns, when objects_ is
    // whole again.
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::ProcessDestroyedComponents() {
    while (!destroyComponents_.empty()) {
        Component* c = destroyComponents_.back();
        // Popped before the callbacks, which may queue further components.
        destroyComponents_.pop_back();
        GameObject& o = *c->owner_;
        if (o.pendingDestroy_) continue; // goes with its object
        if (auto* b = ComponentCast<Behaviour>(c)) {
            if (b->onEnableCalled_) Disable(*b);
            if (b->awoken_) {
                b->awoken_ = false;
                b->OnDestroy();
            }
            scheduler_.Forget(b);
            RemoveFromLists(*b);
        }
        // Searched only after the callbacks, since they may have added components and made an
        // earlier iterator invalid.
        auto it = std::find_if(o.components_.begin(), o.components_.end(),
                               [c](const auto& p) { return p.get() == c; });
        HEFT_ASSERT(it != o.components_.end(), "a destroyed component is listed by its object");
        if (it != o.components_.end()) o.components_.erase(it);
        ++o.componentsVersion_;
        NotifyHierarchyChanged(o);
    }
}

void World::KeepTopmost(std::vector<GameObject*>& doomed) {
    std::erase_if(doomed, [](const GameObject* o) {
        const Transform* parent = o->transform.parent_;
        return parent && parent->gameObject().IsDestroyed();
    });
}

void World::ProcessDestroyed() {
    ProcessDestroyedComponents();
    while (!destroyQueue_.empty()) {
        destroyBatch_.clear();
        // The swap leaves the queue empty for destroys requested by the callbacks and keeps the
        // storage of both vectors in use.
        destroyBatch_.swap(destroyQueue_);
        // An object whose ancestor also goes is freed with that ancestor.
        KeepTopmost(destroyBatch_);
        // The whole batch is torn down before any of it is freed, so its callbacks can still reach
        // one another's objects.
        for (GameObject* o : destroyBatch_)
            Teardown(*o);
        // Components destroyed by those callbacks must be dealt with before Free, or the queue
        // would hold pointers into freed objects.
        ProcessDestroyedComponents();
        // Teardown callbacks may have reparented objects: filter again before freeing anything.
        KeepTopmost(destroyBatch_);
        for (GameObject* o : destroyBatch_)
            Free(*o);
        // More objects destroyed by the callbacks are taken by the next round.
    }
}

// Only roots are queued, as their subtrees go with them. An object made by an OnDestroy in one
// round is taken by the next; the limit on rounds keeps callbacks that always make another from
// holding up shutdown forever.
void World::DestroyAll() {
    for (int round = 0; round < kShutdownRounds && !objects_.empty(); ++round) {
        for (const auto& o : objects_)
            if (!o->transform.parent_) Destroy(*o);
        ProcessDestroyed();
    }
    if (!objects_.empty()) {
        Log::Error("{} objects were still being made as the engine shut down; freed without callbacks",
                   objects_.size());
        FreeAll();
    }
}

} // namespace heft
