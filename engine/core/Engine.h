#pragma once
// The running engine: clock, scheduler, objects, scenes, random generator and systems. One
// engine exists at a time (tests make their own); game code reaches it through the static
// facades (Time, Instantiate, Destroy...) or Engine::Get().

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace heft {

// Screen size in pixels: the window's drawable size, or the headless virtual screen.
struct Screen {
    int width = 1080;
    int height = 1920;
};

class Engine {
public:
    struct Options {
        std::uint64_t seed = 1;
        float fixedDeltaTime = 1.0f / 60.0f;
        int maxFixedStepsPerFrame = 5;
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet() { return current_; }
    // Distinct for every engine made in this process (tests make many, often at the same
    // address): state kept outside the engine can tell whether it belongs to the running one.
    std::uint64_t serial() const { return serial_; }

    FrameTime time;
    Screen screen;
    Random random;
    Scheduler scheduler;
    World world;
    SceneManager scenes;

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args);
    template <typename T>
    T* GetSystem() const;
    // Every system, in phase order.
    std::vector<System*> Systems() const;

    // One frame of `realSeconds` of real time (see the order in Engine.cpp).
    void Frame(double realSeconds);
    void Render();
    void Pause(bool paused);
    // OnApplicationQuit to behaviours and systems (once).
    void Quit();

    // The app loop stops at the end of a frame in which this was called.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // The automation dump: engine fields, every system's fields, and "game", which game
    // behaviours fill through providers registered while they are enabled.
    using DumpProvider = std::function<void(nlohmann::json& game)>;
    void AddDumpProvider(const void* owner, DumpProvider provider);
    void RemoveDumpProviders(const void* owner);
    nlohmann::json Dump() const;

private:
    void SortSystems();

    static Engine* current_;
    static std::uint64_t lastSerial_;
    std::uint64_t serial_;
    Options options_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::pair<const void*, DumpProvider>> dumpProviders_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitBroadcast_ = false;
    int exitCode_ = 0;
};

template <typename T, typename... Args>
T& Engine::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    SortSystems();
    return ref;
}

template <typename T>
T* Engine::GetSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

} // namespace heft
