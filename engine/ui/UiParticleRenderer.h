#pragma once
// Draws the ParticleSystem on the same object on the UI canvas (in the canvas's draw order)
// instead of in the 3D scene. Local-space particles are scaled by scale3D and then placed by
// the object's canvas transform; world-space particles are already in canvas units. Particles
// look like soft dots; additive systems add light.

#include "engine/ui/Graphic.h"

namespace heft {

class ParticleSystem;
struct Sprite;

class UiParticleRenderer : public Graphic {
public:
    UiParticleRenderer() { raycastTarget = false; }
    Vec3 scale3D{1.0f};             // local particle units to canvas units
    const Sprite* sprite = nullptr; // from the UI atlas; null: the soft "dot"

    ParticleSystem* system() const { return system_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    bool Contains(const Rect&, const Vec2&) const override { return false; }

private:
    ParticleSystem* system_ = nullptr;
};

} // namespace heft
