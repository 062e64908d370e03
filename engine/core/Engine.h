#pragma once
// The running engine: clock, scheduler, objects, scenes, random generator and systems. One
// engine exists at a time (tests make their own, one after another).
//
// Components reach their engine through their object (`engine()` on a component, object or
// system), and systems through it (`engine().GetSystem<T>()`); calls that have no object name
// their engine (Tweens::Sequence(engine)). Engine::Current() is the one static: it serves the
// free functions of the object model that make a new root object (CreateGameObject) or read the
// clock (Time), and the game's own static helpers.
//
// Shutting down (the destructor) disables and then destroys every object with the usual
// callbacks while the systems still run, so behaviours leave whatever they joined (the game's
// static instances, its event bus, the systems' registries); then the per-engine state of
// static helpers (Local) and the systems go.

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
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

    // The running engine; aborts after a log line when there is none.
    static Engine& Current();

    FrameTime time;
    // CPU seconds the calling thread spent in the last Frame (the update, not the drawing),
    // measured while measureFrameCpu is set: reading a thread's CPU clock is a system call.
    double frameCpuSeconds = 0;
    bool measureFrameCpu = false;
    Screen screen;
    // The game's random stream, seeded by --seed.
    Random random;
    // The stream of what plays the game from outside, through its inputs (the bots): its own, so
    // that their draws never move the game's numbers, and a run plays the same whether its inputs
    // come from the bots, from a player or from a replay of either.
    Random automationRandom;
    Scheduler scheduler;
    World world;
    SceneManager scenes;

    // Systems run in the order they are added (see app/SystemTable.cpp).
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args);
    // The first system that is a T (a system class or an interface such as ScreenCapture), or
    // null. The answer is cached per type until the next AddSystem: a lookup costs an index.
    template <typename T>
    T* GetSystem() const;
    // Every system, in the order they run.
    std::vector<System*> Systems() const;

    // State that a static helper of the game keeps per engine (a pool's entries, a registry of
    // live objects): made on first use, freed when the engine shuts down, after its objects.
    template <typename T>
    T& Local();

    // One frame of `realSeconds` of real time (see the order in Engine.cpp).
    void Frame(double realSeconds);
    // True while Frame runs.
    bool inFrame() const { return inFrame_; }
    void Render();
    // The app goes to the background (or a full-screen ad covers it) and comes back:
    // OnApplicationPause to behaviours and systems. Each cause pauses and resumes in pairs; the
    // game hears the first pause and the resume that ends the last one.
    void Pause(bool paused);
    bool paused() const { return pauses_ > 0; }
    // OnApplicationQuit to behaviours and systems (once).
    void Quit();

    // The app loop stops at the end of a frame in which this was called.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // The automation dump: engine fields (with "counts": live objects, routines, delayed calls
    // and timers, which systems and the game add their counts to), every system's fields, and
    // "game", which game behaviours fill through providers registered while they are enabled. A provider
    // fills the section it names: "game", or the section of the system a game service stands on ("ads",
    // "analytics", "network"), after that system has written its own fields.
    using DumpProvider = std::function<void(nlohmann::json& section)>;
    void AddDumpProvider(const void* owner, DumpProvider provider, std::string section = "game");
    void RemoveDumpProviders(const void* owner);
    nlohmann::json Dump() const;

private:
    // A small number per type asked for through GetSystem or Local, the same for every engine.
    template <typename T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NewTypeSlot();
        return slot;
    }
    static std::size_t NewTypeSlot();
    void* FindSystem(std::size_t slot, void* (*cast)(System*)) const;

    struct CachedSystem {
        void* system = nullptr; // the T* found, as void*
        bool known = false;     // looked up since the last AddSystem
    };

    static Engine* current_;
    Options options_;
    std::vector<std::unique_ptr<System>> systems_;
    mutable std::vector<CachedSystem> systemCache_; // by TypeSlot
    std::vector<std::shared_ptr<void>> locals_;     // by TypeSlot
    struct DumpProviderEntry {
        const void* owner;
        DumpProvider provider;
        std::string section;
    };
    std::vector<DumpProviderEntry> dumpProviders_;
    double fixedAccumulator_ = 0;
    int pauses_ = 0; // causes holding the app paused
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitBroadcast_ = false;
    int exitCode_ = 0;
};

template <typename T, typename... Args>
T& Engine::AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, T>);
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    system->engine_ = this;
    systems_.push_back(std::move(system));
    systemCache_.clear();
    return ref;
}

template <typename T>
T* Engine::GetSystem() const {
    const std::size_t slot = TypeSlot<T>();
    if (slot < systemCache_.size() && systemCache_[slot].known)
        return static_cast<T*>(systemCache_[slot].system);
    return static_cast<T*>(FindSystem(slot, [](System* s) -> void* { return dynamic_cast<T*>(s); }));
}

template <typename T>
T& Engine::Local() {
    const std::size_t slot = TypeSlot<T>();
    if (slot >= locals_.size()) locals_.resize(slot + 1);
    if (!locals_[slot]) locals_[slot] = std::make_shared<T>();
    return *static_cast<T*>(locals_[slot].get());
}

} // namespace heft
