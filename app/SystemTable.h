#pragma once
// The one table of the engine's systems. InstallSystems adds them in the order the frame runs
// them: within each phase the engine calls its systems in the order they were added, so
// SystemTable.cpp, read top to bottom, is the frame (see Engine::Frame for the phases).
//
// The game binary installs every row (the renderer only with a window). A test or benchmark that
// needs several systems installs them here, naming its rows, so they keep the game's order; one
// that needs a single system may add it alone (Engine::AddSystem). The rows below are in the
// table's order:
//
//   SystemSetup systems;
//   systems.physics = true;
//   systems.animators = true;
//   InstallSystems(engine, std::move(systems));

#include "engine/audio/AudioBackend.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/LocalAdNetwork.h"

#include <memory>
#include <optional>
#include <string>

namespace heft {
class Engine;
} // namespace heft

// The game's physics: its layers and which pairs of them collide (game/core/Layers.h).
heft::PhysicsSettings GamePhysics();

// The preference that pins the render quality: a level's name (RenderQuality.h) or "auto".
inline constexpr const char* kQualityPreference = "RenderQuality";
// The level `flag` (--quality) pins, else the one the preference pins; nothing for "auto". An
// unknown preference gets a line and fits itself (the flag is checked by the command line).
std::optional<int> QualityPin(const heft::Engine& engine, const std::string& flag);

struct SystemSetup {
    // --- The rows ---
    bool input = false;       // Input: the pointer, from SDL or the script
    bool ui = false;          // UiSystem: layout and UI events from that pointer
    bool ads = false;         // LocalAdNetwork: the ad network, its answers and its card
    bool physics = false;     // PhysicsSystem
    bool tweens = false;      // TweenManager
    bool animators = false;   // AnimatorSystem
    bool cameraRig = false;   // CameraRig: the follow camera drives the main camera
    bool particles = false;   // ParticleSimulation
    bool audio = false;       // AudioSystem with the game's sound bank
    bool prefs = false;       // PrefStore
    bool analytics = false;   // AnalyticsSink: analytics.jsonl in the data directory
    bool network = false;     // NetworkReachability
    bool renderScene = false; // RenderScene: renderers, cameras and lights for the renderer, and
                              // RenderQuality: how finely the 3D view is drawn
    bool renderer = false;    // GlRenderer with the canvas drawn over the scene; needs a GL context

    // --- What the rows are made with ---
    heft::PhysicsSettings physicsSettings = GamePhysics();
    std::string dataDir; // where prefs.json and analytics.jsonl live; empty keeps both in memory
    heft::AdFill adFill = heft::AdFill::Fill; // --ads
    bool offline = false;                     // --offline: the reachability starts forced to none
    // The audio back end; null: OpenAL on the default device, or the null back end (same
    // behaviour, no sound) when headless or no device opens.
    std::unique_ptr<heft::AudioBackend> audioBackend;
    bool headless = true;
    // --quality: a level's name or "auto"; empty: the RenderQuality preference ("auto" when unset).
    std::string quality;

    // Every row of a game run.
    static SystemSetup Game(std::string dataDir, bool headless, bool withGl);
    // The presentation: UI, camera rig, particles and render scene (logic, headless too), and the
    // renderer when `withGl`.
    static SystemSetup Presentation(bool withGl);
};

void InstallSystems(heft::Engine& engine, SystemSetup setup);
