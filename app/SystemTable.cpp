#include "app/SystemTable.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderScene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiDrawPass.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundBank.h"
#include "game/core/Layers.h"

using namespace heft;

void InstallSystems(Engine& engine, SystemSetup setup) {
    // EarlyUpdate, before the behaviours' Update: the pointer is read, then the UI delivers its
    // events (and lays out again in EndFrame, once destroyed objects are gone).
    if (setup.input) engine.AddSystem<Input>();
    UiSystem* ui = setup.ui ? &engine.AddSystem<UiSystem>() : nullptr;
    // Then the ad network hands the game the answers that are due, after the UI has delivered
    // this frame's taps (a tap on the card's AdClose is answered in its own frame).
    if (setup.ads) engine.AddSystem<LocalAdNetwork>(setup.adFill);
    // FixedUpdate, zero or more times a frame on the fixed step of game time.
    if (setup.physics) engine.AddSystem<PhysicsSystem>(setup.physicsSettings);
    // Update, after the behaviours' Update and the scheduler: tweens, then animators.
    if (setup.tweens) engine.AddSystem<TweenManager>();
    if (setup.animators) engine.AddSystem<AnimatorSystem>();
    // LateUpdate, after the behaviours' LateUpdate: the camera follows its target, particles
    // move, finished voices are taken back.
    if (setup.cameraRig) engine.AddSystem<CameraRig>();
    if (setup.particles) engine.AddSystem<ParticleSimulation>();
    if (setup.audio) {
        std::unique_ptr<AudioBackend> backend = std::move(setup.audioBackend);
        if (!backend) backend = OpenAudioBackend(setup.headless);
        AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(backend));
        audio.library = SoundBank::BuildInBackground(engine);
        audio.Preload();
    }
    // EndFrame, after destroyed objects are freed: the profile is saved if it changed, and the
    // frame's analytics lines go to their writer (whose dependency answers come in Update).
    if (setup.prefs) engine.AddSystem<PrefStore>(setup.dataDir);
    if (setup.analytics) engine.AddSystem<AnalyticsSink>(setup.dataDir);
    // No phase of their own: the network's reachability, the lists of renderers, cameras and
    // lights that the renderer draws, and the quality it draws the 3D view at (its frames
    // reported by the app's loop; a pin from --quality or the preference).
    if (setup.network) engine.AddSystem<NetworkReachability>(setup.offline);
    if (setup.renderScene) {
        engine.AddSystem<RenderScene>();
        engine.AddSystem<RenderQuality>().Pin(QualityPin(engine, setup.quality));
    }
    // Render, windowed and offscreen runs only: the main camera's view, then the canvas over it.
    if (setup.renderer) {
        GlRenderer& renderer = engine.AddSystem<GlRenderer>();
        if (ui) renderer.AddOverlay(std::make_unique<UiDrawPass>(*ui));
    }
}

std::optional<int> QualityPin(const Engine& engine, const std::string& flag) {
    std::string name = flag;
    if (name.empty()) {
        const auto* prefs = engine.GetSystem<PrefStore>();
        name = prefs ? prefs->GetString(kQualityPreference, "auto") : "auto";
        if (name != "auto" && !RenderQuality::Find(name))
            Log::Error("the {} preference \"{}\" names no level; the quality fits itself to the device",
                       kQualityPreference, Excerpt(name, 40));
    }
    return RenderQuality::Find(name);
}

PhysicsSettings GamePhysics() {
    PhysicsSettings settings;
    settings.layerCollisions = Layers::CollisionMatrix();
    return settings;
}

SystemSetup SystemSetup::Game(std::string dataDir, bool headless, bool withGl) {
    SystemSetup setup = Presentation(withGl);
    setup.input = true;
    setup.ads = true;
    setup.analytics = true;
    setup.network = true;
    setup.physics = true;
    setup.tweens = true;
    setup.animators = true;
    setup.audio = true;
    setup.prefs = true;
    setup.dataDir = std::move(dataDir);
    setup.headless = headless;
    return setup;
}

SystemSetup SystemSetup::Presentation(bool withGl) {
    SystemSetup setup;
    setup.ui = true;
    setup.cameraRig = true;
    setup.particles = true;
    setup.renderScene = true;
    setup.renderer = withGl;
    return setup;
}
