/*
 * Steers a system's particles by rewriting their positions. Once a frame Update calls Attract,
 * which copies the live particles out, finds the target in the particles' own space, then moves or
 * kills each one and writes them all back. The completion flag is cleared on enabling and limits
 * the callback to the first particle that comes near.
 */
#include "game/effects/ParticleMoveTarget.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

heft::Vec3 MoveTowards(const heft::Vec3& current, const heft::Vec3& target, float maxDistance) {
    const heft::Vec3 step = target - current;
    const float distance = glm::length(step);
    // Returning the target itself avoids overshoot, and the zero test keeps the division below
    // from 0 / 0.
    if (distance <= maxDistance || distance == 0) return target;
    return current + step / distance * maxDistance;
}

// Between two points seen from the origin: the direction turns at an even pace and the length
// changes linearly (the straight line when they point almost the same way or either is zero).
heft::Vec3 SlerpPoints(const heft::Vec3& a, const heft::Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la == 0 || lb == 0) return a + (b - a) * t;
    const heft::Vec3 da = a / la, db = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    if (angle < 1e-3f) return a + (b - a) * t; // all but the same direction: the straight line
    const float length = la + (lb - la) * t;
    const heft::Vec3 dir = (std::sin((1 - t) * angle) * da + std::sin(t * angle) * db) / std::sin(angle);
    return dir * length;
}

} // namespace

void ParticleMoveTarget::OnEnable() {
    completeMove = false;
    if (!m_ParticleSystem) {
        heft::Log::Error("No particle system attached to particle attractor script");
        SetEnabled(false);
        return;
    }
    auto* renderer = gameObject().GetComponentInParent<heft::UiParticleRenderer>();
    // A renderer that draws some other system must not count, or its scale would distort the
    // destination.
    _uiParticle = renderer && renderer->system() == m_ParticleSystem ? renderer : nullptr;
}

void ParticleMoveTarget::OnDisable() {
    _uiParticle = nullptr;
}

void ParticleMoveTarget::SetInfoMove(heft::Transform* _target, std::function<void()> _action) {
    TargetMove = _target;
    actionMoveComplete = std::move(_action);
}

void ParticleMoveTarget::Update() {
    if (TargetMove) Attract();
}

void ParticleMoveTarget::Attract() {
    if (!m_ParticleSystem || m_ParticleSystem->ParticleCount() == 0) return;
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, m_ParticleSystem->main.maxParticles));
    if (buffer_.size() < capacity) buffer_.resize(capacity);
    // Only the first `count` entries are live; the rest of the buffer is left over from earlier
    // frames.
    const int count = m_ParticleSystem->GetParticles(buffer_);
    const heft::Vec3 d = GetDestinationPosition();
    for (int i = 0; i < count; ++i) {
        heft::Particle& p = buffer_[static_cast<std::size_t>(i)];
        const float distance = glm::length(p.position - d);
        // Checked before an arrival dies: the engine drops dead particles at once, so one that
        // dies here is never seen again.
        if (distance < 1 && !completeMove) {
            if (actionMoveComplete) actionMoveComplete();
            completeMove = true;
        }
        if (p.remainingLifetime > 0 && distance < m_DestinationRadius) {
            p.remainingLifetime = 0; // arrived: it dies
            continue;
        }
        const float delay = p.startLifetime * m_DelayRate;
        const float duration = p.startLifetime - delay;
        // Time since the pull began, 0 during the free drift. With a life of 2 s, a delay rate of
        // 0.25 and 1.2 s left, the delay is 0.5, the duration 1.5 and the time 0.3.
        const float time = std::max(0.0f, p.startLifetime - p.remainingLifetime - delay);
        if (time > 0) {
            p.position = GetAttractedPosition(p.position, d, duration, time);
            // Halved on each pulled frame, a speed of 4 falls to 2, then 1, so the drift soon
            // stops working against the pull.
            p.velocity *= 0.5f;
        }
    }
    // The changes above are made to the copy and reach the system only here.
    m_ParticleSystem->SetParticles(buffer_, count);
}

heft::Vec3 ParticleMoveTarget::GetDestinationPosition() const {
    heft::Vec3 d = TargetMove ? TargetMove->Position() : heft::Vec3(0.0f);
    // A locally simulated system keeps positions relative to its own transform, so the world
    // target must be converted before distances mean anything.
    if (m_ParticleSystem && m_ParticleSystem->main.simulationSpace == heft::SimulationSpace::Local)
        d = m_ParticleSystem->transform().InverseTransformPoint(d);
    if (_uiParticle && _uiParticle->enabled())
        d = d * _uiParticle->transform().LocalScale() / _uiParticle->scale3D;
    return d;
}

heft::Vec3 ParticleMoveTarget::GetAttractedPosition(const heft::Vec3& current, const heft::Vec3& target,
                                                    float duration, float time) const {
    const float s = m_MaxSpeed;
    switch (m_Movement) {
    case Movement::Smooth:
        // The share applies to the way still left, not to the whole path: 0.3 s into a duration of
        // 1.5 s moves the particle a fifth of the remaining distance, capped at the maximum speed.
        return MoveTowards(current, current + (target - current) * std::clamp(time / duration, 0.0f, 1.0f),
                           s);
    case Movement::Sphere:
        // The arc turns about the origin of the particles' space, so its shape depends on where
        // that origin lies.
        return MoveTowards(current, SlerpPoints(current, target, std::clamp(time / duration, 0.0f, 1.0f)), s);
    case Movement::Linear:
        break;
    }
    // A longer pull means smaller steps: speed 1 over a duration of 2 s gives 0.5 units a frame.
    return MoveTowards(current, target, duration > 0 ? s / duration : s);
}

void ParticleMoveTarget::OnCloned(const heft::CloneMap& map) {
    // Without this a clone would go on steering the system its source points at.
    m_ParticleSystem = map.Remap(m_ParticleSystem);
    TargetMove = map.Remap(TargetMove);
}
