#pragma once
// A colour flash on one renderer's own material: on every OnChangeColorMaterial post it runs to
// the flash colour and back. It tells the player that a weight in view is too heavy or a wall
// too strong. Posts during a flash start another flash on top of it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Material;
class MeshRenderer;
} // namespace heft

class ChangeColorMaterial : public heft::Behaviour {
public:
    static constexpr float kFlashIn = 0.3f;  // seconds to the flash colour (in-flash ease)
    static constexpr float kFlashOut = 0.1f; // seconds back to the normal colour

    heft::Material* material = nullptr; // the renderer's own copy, taken when created
    heft::Color colorOrigin{1, 1, 1, 1};
    heft::Color colorChange{1, 0.2f, 0.2f, 1};

    void OnChangeColorMaterial();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    heft::MeshRenderer* renderer_ = nullptr;
};
