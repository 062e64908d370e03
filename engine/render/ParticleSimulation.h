#pragma once
// Steps every enabled particle system after the behaviours' LateUpdate (game time, or real
// time for systems that ask for it). Logic only; runs headless.

#include "engine/core/System.h"

#include <vector>

namespace heft {

class ParticleSystem;

class ParticleSimulation : public System {
public:
    ParticleSimulation();
    ~ParticleSimulation() override;
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    const std::vector<ParticleSystem*>& Systems() const { return systems_; }

    void LateUpdate() override;

private:
    std::vector<ParticleSystem*> systems_;
};

} // namespace heft
