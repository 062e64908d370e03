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

    static ParticleSimulation* TryGet() { return instance_; }

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    const std::vector<ParticleSystem*>& Systems() const { return systems_; }

    int Order() const override { return 20; }
    void LateUpdate() override;

private:
    static ParticleSimulation* instance_;
    std::vector<ParticleSystem*> systems_;
};

} // namespace heft
