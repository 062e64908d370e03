#pragma once
// Scenes by build index. Build index 0 is the persistent scene, made with the engine and never
// unloaded; the others are built on request by the builder registered for their index.
// Loads are additive and asynchronous: a request completes at the start of a later frame and
// is polled through its AsyncOperation. Unloading destroys every object of the scene at the
// end of the frame in which the unload is processed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heft {

class Scene;
class World;
struct FrameTime;

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager(World& world, const FrameTime& time);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasBuilder(int buildIndex) const;
    std::string NameOf(int buildIndex) const;

    Scene& Persistent() { return *persistent_; }
    // Runs the builder of build index 0 into the persistent scene (once, at start-up).
    void BuildPersistent();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // nullptr (and an error line) when no scene of that index is loaded or loading.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // First loaded scene with this build index, or nullptr.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    const std::vector<Scene*>& LoadedScenes() const { return loaded_; }
    // Where new objects go: the scene a builder is filling, otherwise the active scene.
    Scene* SceneForNewObjects() const { return building_ ? building_ : active_; }

    // Frame start: carries out the loads and unloads requested in earlier frames.
    void ProcessOperations();
    // Frame end, after destroyed objects are freed: releases unloaded scenes.
    void FinishUnloads();

private:
    struct Registration {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Operation {
        bool load;
        int buildIndex;
        std::int64_t requestedFrame;
        std::shared_ptr<AsyncOperation> handle;
    };

    const Registration* Find(int buildIndex) const;
    void Build(Scene& scene, const Registration& registration);
    void Unload(int buildIndex, const std::shared_ptr<AsyncOperation>& handle);

    World& world_;
    const FrameTime& time_;
    std::vector<Registration> registrations_;
    std::vector<std::unique_ptr<Scene>> scenes_; // loaded and unloading
    std::vector<Scene*> loaded_;
    std::vector<Operation> pending_;
    std::vector<std::pair<Scene*, std::shared_ptr<AsyncOperation>>> unloading_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
};

} // namespace heft
