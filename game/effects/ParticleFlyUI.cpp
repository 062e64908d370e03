#include "game/effects/ParticleFlyUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleFlyUI::Awake() {
    m_system = gameObject().GetComponent<heft::ParticleSystem>();
}

void ParticleFlyUI::OnEnable() {
    isSpawn = false;
}

void ParticleFlyUI::OnDisable() {
    // A switch-off still pending must not cut short the object's next use.
    CancelInvoke(&ParticleFlyUI::Off);
}

void ParticleFlyUI::LateUpdate() {
    if (isSpawn || !m_system || !m_system->isPlaying()) return;
    // The live particles are read in place: no copy, no buffer to keep. Particles ended early
    // (an attractor's arrivals) leave the system at once, so a system that has stopped
    // emitting and holds none counts as one whose particles are dying.
    bool dying = !m_system->isEmitting() && m_system->ParticleCount() == 0;
    for (const heft::Particle& p : m_system->particles())
        dying = dying || p.remainingLifetime < kNearlyDead;
    if (!dying) return;
    isSpawn = true;
    Invoke(&ParticleFlyUI::Off, kOffDelay);
}

void ParticleFlyUI::Off() {
    gameObject().SetActive(false);
}
