/*
 * Turns load and unload requests into queued operations that ProcessOperations carries out, in
 * request order, in a later frame. A load makes the scene and runs its builder while
 * SceneForNewObjects steers new objects into it. An unload detaches the scene and has the world
 * destroy its contents; FinishUnloads releases it once those objects are freed. The persistent
 * scene exists from construction, so there is an active scene to fall back on.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace heft {

SceneManager::SceneManager(World& world, const FrameTime& time) : world_(world), time_(time) {
    scenes_.push_back(std::make_unique<Scene>(0, "Persistent"));
    persistent_ = scenes_.back().get();
    loaded_.push_back(persistent_);
    active_ = persistent_;
}

SceneManager::~SceneManager() = default;

// Registering an index again replaces its entry. The persistent scene already exists, so it is
// renamed here, before name is moved from.
void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    std::erase_if(registrations_, [&](const Registration& r) { return r.buildIndex == buildIndex; });
    if (buildIndex == 0) persistent_->name_ = name;
    registrations_.push_back(Registration{buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Registration* SceneManager::Find(int buildIndex) const {
    for (const auto& r : registrations_)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

bool SceneManager::HasBuilder(int buildIndex) const {
    return Find(buildIndex) != nullptr;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Registration* r = Find(buildIndex);
    return r ? r->name : "Scene " + std::to_string(buildIndex);
}

void SceneManager::Build(Scene& scene, const Registration& registration) {
    // The outer scene is kept so that a build started inside another can return to it. It is put
    // back before EndBatch, so objects created in Awake go to the outer or active scene, not to
    // this one.
    Scene* outer = building_;
    building_ = &scene;
    world_.BeginBatch();
    if (registration.builder) registration.builder(scene);
    building_ = outer;
    // Awake and OnEnable run once the whole scene stands, as for a loaded scene.
    world_.EndBatch();
}

void SceneManager::BuildPersistent() {
    if (const Registration* r = Find(0)) Build(*persistent_, *r);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex == 0 || !Find(buildIndex)) {
        Log::Error("cannot load scene {}: no scene has that build index", buildIndex);
        return nullptr;
    }
    auto handle = std::make_shared<AsyncOperation>();
    pending_.push_back(Operation{true, buildIndex, time_.frameCount, handle});
    return handle;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    // An unload may be requested while its load is still queued: the load stands earlier in
    // pending_, so the scene is built first.
    const bool loading = std::any_of(pending_.begin(), pending_.end(), [&](const Operation& o) {
        return o.load && o.buildIndex == buildIndex;
    });
    if (buildIndex == 0 || (!GetSceneByBuildIndex(buildIndex) && !loading)) {
        Log::Error("cannot unload scene {}: it is not loaded", buildIndex);
        return nullptr;
    }
    auto handle = std::make_shared<AsyncOperation>();
    pending_.push_back(Operation{false, buildIndex, time_.frameCount, handle});
    return handle;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (Scene* s : loaded_)
        if (s->buildIndex_ == buildIndex) return s;
    return nullptr;
}

void SceneManager::ProcessOperations() {
    // Requests made during this pass (by a builder) wait for the next frame, like any other.
    for (std::size_t i = 0; i < pending_.size();) {
        // A request made in frame 10 is passed over while frameCount is 10 and runs in frame 11.
        if (pending_[i].requestedFrame >= time_.frameCount) {
            ++i;
            continue;
        }
        // The operation leaves the queue before it runs, because a builder may add requests and so
        // move the vector's elements. i stays put, as the next operation has slid into its place.
        Operation op = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (op.load) {
            const Registration* r = Find(op.buildIndex);
            scenes_.push_back(std::make_unique<Scene>(op.buildIndex, r->name));
            Scene* scene = scenes_.back().get();
            loaded_.push_back(scene);
            Build(*scene, *r);
            op.handle->done_ = true;
        } else {
            Unload(op.buildIndex, op.handle);
        }
    }
}

void SceneManager::Unload(int buildIndex, const std::shared_ptr<AsyncOperation>& handle) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (!scene) {
        handle->done_ = true;
        return;
    }
    // The scene leaves loaded_ and stops being active before its contents are destroyed, so
    // lookups and new objects no longer reach it.
    scene->loaded_ = false;
    loaded_.erase(std::find(loaded_.begin(), loaded_.end(), scene));
    if (active_ == scene) active_ = persistent_;
    world_.DestroySceneContents(*scene);
    unloading_.emplace_back(scene, handle);
}

void SceneManager::FinishUnloads() {
    for (auto& [scene, handle] : unloading_) {
        handle->done_ = true;
        std::erase_if(scenes_, [s = scene](const auto& p) { return p.get() == s; });
    }
    unloading_.clear();
}

} // namespace heft
