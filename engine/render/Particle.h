#pragma once
// One live particle, as read and written through ParticleSystem::GetParticles/SetParticles.
// Positions and velocities are in the system's simulation space (its local space or world).

#include "engine/core/Math.h"

namespace heft {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f}; // units per second
    Color startColor{1.0f};
    float startSize = 1.0f;      // world units (canvas units on the UI)
    float remainingLifetime = 0; // seconds; the particle dies at 0
    float startLifetime = 1;     // seconds
    float rotation = 0;          // degrees about the view axis
    float spin = 0;              // degrees per second added to rotation

    // 0 at birth, 1 at death.
    float Age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

} // namespace heft
