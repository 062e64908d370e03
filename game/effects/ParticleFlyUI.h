#pragma once
// A particle effect that gives itself back to the pool: once one of its particles is about to
// die (less than 0.1 s of life left), or all are gone once it has stopped emitting, the object
// switches itself off a second later.

#include "engine/core/Component.h"

namespace heft {
class ParticleSystem;
}

class ParticleFlyUI : public heft::Behaviour {
public:
    static constexpr float kNearlyDead = 0.1f; // seconds of life left
    static constexpr float kOffDelay = 1.0f;   // seconds after that

    void Off();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    heft::ParticleSystem* m_system = nullptr;
    bool isSpawn = false; // the switch-off is scheduled
};
