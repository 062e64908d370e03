/*
 * Steps the registered particle systems in the order they were added, once per LateUpdate; the
 * list holds plain pointers, so a system has to be removed before it is destroyed.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace heft {

ParticleSimulation::ParticleSimulation() = default;

ParticleSimulation::~ParticleSimulation() = default;

// Adding a listed system again changes nothing, so it is never stepped twice a frame.
void ParticleSimulation::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    if (auto it = std::find(systems_.begin(), systems_.end(), &system); it != systems_.end())
        systems_.erase(it);
}

void ParticleSimulation::LateUpdate() {
    const float game = engine().time.deltaTime;
    const float real = engine().time.unscaledDeltaTime;
    for (ParticleSystem* s : systems_)
        s->Simulate(s->main.useUnscaledTime ? real : game);
}

} // namespace heft
