#include "engine/core/Engine.h"

#include "engine/core/CpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <cstdlib>

namespace heft {

namespace {
constexpr std::uint64_t kAutomationStream = 0xd1b54a32d192ed03; // keeps the bots apart from the game
} // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options)
    : random(options.seed), automationRandom(options.seed ^ kAutomationStream), scheduler(time),
      world(*this, scheduler), scenes(world, time), options_(options) {
    if (current_) {
        Log::Error("a second engine was created while one is running");
        std::abort();
    }
    current_ = this;
    time.fixedDeltaTime = options.fixedDeltaTime;
    world.SetDestroyObserver([this](GameObject& object) {
        for (auto& s : systems_)
            s->OnObjectDestroyed(object);
    });
    world.SetHierarchyObserver([this](GameObject& object) {
        for (auto& s : systems_)
            s->OnHierarchyChanged(object);
    });
}

Engine::~Engine() {
    world.DestroyAll();
    scheduler.Clear();
    world.SetDestroyObserver(nullptr);
    world.SetHierarchyObserver(nullptr);
    locals_.clear();
    systems_.clear();
    systemCache_.clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current_;
}

std::size_t Engine::NewTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

void* Engine::FindSystem(std::size_t slot, void* (*cast)(System*)) const {
    void* found = nullptr;
    for (const auto& s : systems_)
        if ((found = cast(s.get()))) break;
    if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
    systemCache_[slot] = {found, true};
    return found;
}

std::vector<System*> Engine::Systems() const {
    std::vector<System*> all;
    for (const auto& s : systems_)
        all.push_back(s.get());
    return all;
}

// The frame, in order:
//  1. the clock advances (game time by timeScale)
//  2. scene loads and unloads requested in earlier frames are carried out
//  3. Start for behaviours enabled since the last frame
//  4. systems' EarlyUpdate (input, then UI events)
//  5. fixed steps of game time: systems' FixedUpdate (physics)
//  6. behaviours' Update
//  7. scheduler: delayed calls, timers, routines
//  8. systems' Update (tweens, animators)
//  9. behaviours' LateUpdate
// 10. systems' LateUpdate (camera rig, particles, audio)
// 11. destroyed objects are freed, unloaded scenes released
// 12. systems' EndFrame (preferences saved)
void Engine::Frame(double realSeconds) {
    const double cpuStart = measureFrameCpu ? ThreadCpuSeconds() : 0;
    inFrame_ = true;
    time.Advance(realSeconds);
    scenes.ProcessOperations();
    world.RunStarts();
    for (auto& s : systems_)
        s->EarlyUpdate();

    fixedAccumulator_ += time.deltaTime;
    for (int step = 0; fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime; ++step) {
        if (step == options_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0; // too far behind: drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= time.fixedDeltaTime;
        for (auto& s : systems_)
            s->FixedUpdate(time.fixedDeltaTime);
    }

    world.RunUpdates();
    scheduler.Run();
    for (auto& s : systems_)
        s->Update();
    world.RunLateUpdates();
    for (auto& s : systems_)
        s->LateUpdate();
    world.ProcessDestroyed();
    scenes.FinishUnloads();
    for (auto& s : systems_)
        s->EndFrame();
    inFrame_ = false;
    if (measureFrameCpu) frameCpuSeconds = ThreadCpuSeconds() - cpuStart;
}

void Engine::Render() {
    for (auto& s : systems_)
        s->Render();
}

void Engine::Pause(bool paused) {
    if (!paused && pauses_ == 0) return; // nothing holds it paused
    pauses_ += paused ? 1 : -1;
    if (pauses_ != (paused ? 1 : 0)) return; // another cause holds it still, or held it already
    world.BroadcastPause(paused);
    for (auto& s : systems_)
        s->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quitBroadcast_) return;
    quitBroadcast_ = true;
    world.BroadcastQuit();
    for (auto& s : systems_)
        s->OnApplicationQuit();
}

void Engine::RequestQuit(int exitCode) {
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::AddDumpProvider(const void* owner, DumpProvider provider, std::string section) {
    dumpProviders_.push_back({owner, std::move(provider), std::move(section)});
}

void Engine::RemoveDumpProviders(const void* owner) {
    std::erase_if(dumpProviders_, [owner](const DumpProviderEntry& p) { return p.owner == owner; });
}

nlohmann::json Engine::Dump() const {
    nlohmann::json root;
    root["frame"] = time.frameCount;
    root["gameTime"] = time.time;
    root["timeScale"] = time.timeScale;
    nlohmann::json loaded = nlohmann::json::array();
    for (const Scene* s : scenes.LoadedScenes())
        loaded.push_back(s->buildIndex());
    root["loadedScenes"] = loaded;
    root["activeScene"] = scenes.GetActiveScene() ? scenes.GetActiveScene()->buildIndex() : -1;
    root["counts"] = {{"objects", world.ObjectCount()},
                      {"routines", scheduler.RoutineCount()},
                      {"invokes", scheduler.InvokeCount()},
                      {"timers", scheduler.TimerCount()}};
    for (const auto& s : systems_)
        s->Dump(root);
    root["game"] = nlohmann::json::object();
    for (const DumpProviderEntry& p : dumpProviders_)
        p.provider(root[p.section]);
    return root;
}

} // namespace heft
