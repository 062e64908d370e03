/*
 * Moves, ages and emits particles in one flat array. Simulate first advances the live particles,
 * then turns the elapsed slice of the cycle into bursts and a steady flow through
 * EmitFromSchedule, which ends in EmitOne, where the cap is checked and the start values are
 * drawn. Play resets the cycle state that Simulate reads, and live particles go on moving after
 * emission stops.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace heft {

namespace {
constexpr float kGravity = 9.81f; // units per second squared
// Each constructor steps this shared seed atomically, so systems built together, copies included,
// get different random sequences.
std::atomic<std::uint32_t> nextSeed{0x9E3779B9u};
} // namespace

ParticleSystem::ParticleSystem() : rng_(nextSeed += 0x6D2B79F5u) {}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), main(other.main), emission(other.emission), shape(other.shape),
      colorOverLifetime(other.colorOverLifetime), sizeOverLifetime(other.sizeOverLifetime),
      blend(other.blend), drag(other.drag), rng_(nextSeed += 0x6D2B79F5u) {}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13; // xorshift32
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but never reaching, 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
    time_ = 0;
    emitDebt_ = 0;
    playing_ = emitting_ = true;
    burstAtStart_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vec3 pos(0.0f), dir(0, 1, 0);
    const float a = Random01() * 2 * Math::kPi;
    const float u = Random01() * 2 - 1; // cosine of a random polar angle
    const Vec3 sphereDir(std::sqrt(1 - u * u) * std::cos(a), u, std::sqrt(1 - u * u) * std::sin(a));
    // The cube root spreads points evenly through the volume: a draw of 0.125 gives half the
    // radius, which encloses an eighth of the sphere.
    const float r = shape.radius * std::cbrt(Random01());
    switch (shape.shape) {
    case EmitShape::Point:
        dir = sphereDir;
        break;
    case EmitShape::Sphere:
        dir = sphereDir;
        pos = dir * r;
        break;
    case EmitShape::Hemisphere:
        dir = Vec3(sphereDir.x, std::abs(sphereDir.y), sphereDir.z);
        pos = dir * r;
        break;
    case EmitShape::Cone: {
        const float d = shape.radius * std::sqrt(Random01());
        pos = Vec3(std::cos(a) * d, 0, std::sin(a) * d);
        const float spread = std::tan(shape.angle * Math::kDeg2Rad) * std::sqrt(Random01());
        dir = glm::normalize(Vec3(std::cos(a) * spread, 1, std::sin(a) * spread));
        break;
    }
    case EmitShape::Circle:
        dir = Vec3(std::cos(a), std::sin(a), 0);
        pos = dir * shape.radius;
        break;
    case EmitShape::Box:
        pos = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
        break;
    }
    Particle p;
    p.startLifetime = p.remainingLifetime = std::max(1e-3f, main.startLifetime.Lerp(Random01()));
    p.startSize = main.startSize.Lerp(Random01());
    p.rotation = main.startRotation.Lerp(Random01());
    p.spin = main.startSpin.Lerp(Random01());
    p.startColor = Math::LerpColor(main.startColorA, main.startColorB, Random01());
    p.velocity = dir * main.startSpeed.Lerp(Random01());
    p.position = pos;
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitFromSchedule(float from, float to) {
    // The slice excludes `from` and includes `to`, so a burst on a step boundary fires once; one
    // at time 0 would be missed, which is why burstAtStart_ lets it through.
    for (const Burst& b : emission.bursts)
        if ((b.time > from && b.time <= to) || (burstAtStart_ && b.time <= 0)) Emit(b.count);
    burstAtStart_ = false;
    // Fractions carry over: at a rate of 10 and steps of 0.25 s, the debt of 2.5 emits 2, and the
    // remaining 0.5 makes the next step emit 3.
    emitDebt_ += emission.rateOverTime * (to - from);
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles first, so particles born this step start fresh.
    Vec3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Gravity points down the world, so local velocities need it turned into the object's frame.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(transform().Rotation()) * gravity;
    // Clamped at 0 so that a long step with strong drag stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap and `i` stays put, so the moved one is still aged
            // this step; array order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!emitting_) return;
    float from = time_;
    float to = time_ + dt;
    // A step may cross several cycle ends: at time 0.9 of a 1 s cycle, a step of 0.3 emits for 0.9
    // to 1, then for 0 to 0.2.
    while (to >= main.duration && main.duration > 0) {
        EmitFromSchedule(from, main.duration);
        if (!main.looping) {
            emitting_ = false;
            time_ = main.duration;
            return;
        }
        to -= main.duration;
        from = 0;
        burstAtStart_ = true;
    }
    EmitFromSchedule(from, to);
    time_ = to;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    particles_.clear();
    const std::size_t n = std::min(in.size(), static_cast<std::size_t>(std::max(0, count)));
    for (std::size_t i = 0; i < n && static_cast<int>(particles_.size()) < main.maxParticles; ++i)
        if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

void ParticleSystem::OnEnable() {
    if (auto* sim = engine().GetSystem<ParticleSimulation>()) sim->Add(*this);
    if (main.playOnAwake) {
        // Play keeps live particles, so leftovers from an earlier enabling are removed first.
        particles_.clear();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (auto* sim = engine().GetSystem<ParticleSimulation>()) sim->Remove(*this);
}

} // namespace heft
