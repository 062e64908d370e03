/*
 * Registers the logic systems on the given engine unconditionally, ending with the UI, then adds
 * the GL renderer only when withGl is set, so a headless caller passes false.
 */
#include "engine/ui/Presentation.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UiDrawPass.h"
#include "engine/ui/UiSystem.h"

namespace heft {

void InstallPresentation(Engine& engine, bool withGl) {
    engine.AddSystem<RenderScene>();
    engine.AddSystem<CameraRig>();
    engine.AddSystem<ParticleSimulation>();
    engine.AddSystem<UiSystem>();
    if (withGl) engine.AddSystem<GlRenderer>().AddOverlay(std::make_unique<UiDrawPass>());
}

} // namespace heft
