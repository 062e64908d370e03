#pragma once
// A particle attractor: pulls the particles of `m_ParticleSystem` to `TargetMove` (coins to
// their counter). Each particle drifts freely for the first `m_DelayRate` of its life, then is
// moved towards the target at most `m_MaxSpeed` a frame (straight, eased along the way, or
// along an arc) with its own speed halved; within `m_DestinationRadius` it dies. The first time
// a particle comes within 1 unit, `actionMoveComplete` runs (once per enabling).
//
// On the canvas, a UiParticleRenderer above that draws the same system is taken into account:
// the target's canvas position is turned into the system's particle units.
//
// Cost: per frame, one copy of the live particles in and out (a buffer kept at the system's
// maximum count, so nothing is allocated once it has grown).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"

#include <functional>
#include <vector>

namespace heft {
class ParticleSystem;
class Transform;
class UiParticleRenderer;
} // namespace heft

class ParticleMoveTarget : public heft::Behaviour {
public:
    enum class Movement { Linear = 0, Smooth = 1, Sphere = 2 };

    heft::ParticleSystem* m_ParticleSystem = nullptr; // content
    float m_DestinationRadius = 1;                    // particle units
    float m_DelayRate = 0;                            // share of each particle's life before it is pulled
    float m_MaxSpeed = 1;                             // particle units a frame
    Movement m_Movement = Movement::Linear;
    heft::Transform* TargetMove = nullptr;
    std::function<void()> actionMoveComplete;

    void SetInfoMove(heft::Transform* _target, std::function<void()> _action);
    void Attract();
    heft::Vec3 GetDestinationPosition() const;
    heft::Vec3 GetAttractedPosition(const heft::Vec3& current, const heft::Vec3& target, float duration,
                                    float time) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    bool completeMove = false; // the completion ran since the last enabling
    heft::UiParticleRenderer* _uiParticle = nullptr;
    std::vector<heft::Particle> buffer_;
};
