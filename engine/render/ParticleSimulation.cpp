#include "engine/render/ParticleSimulation.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace heft {

ParticleSimulation* ParticleSimulation::instance_ = nullptr;

ParticleSimulation::ParticleSimulation() {
    instance_ = this;
}

ParticleSimulation::~ParticleSimulation() {
    if (instance_ == this) instance_ = nullptr;
}

void ParticleSimulation::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    if (auto it = std::find(systems_.begin(), systems_.end(), &system); it != systems_.end())
        systems_.erase(it);
}

void ParticleSimulation::LateUpdate() {
    const float game = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    for (ParticleSystem* s : systems_)
        s->Simulate(s->main.useUnscaledTime ? real : game);
}

} // namespace heft
