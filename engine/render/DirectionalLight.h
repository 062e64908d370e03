#pragma once
// The sun: one directional light shining along its object's forward, plus the hemispheric
// ambient (sky colour from above, ground colour from below) and the blob-shadow settings.
// Only the first enabled light is used.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {

class DirectionalLight : public Behaviour {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.85f;
    Color skyColor = Math::Hex(0xC8E4FF);    // ambient from straight above
    Color groundColor = Math::Hex(0x6E6A80); // ambient from straight below
    float groundHeight = 0.0f;               // world y of the plane blob shadows lie on
    float shadowStrength = 0.45f;            // darkness at the blob's centre, 0..1
    float shadowFadeHeight = 6.0f;           // world units above the ground where a blob vanishes

    // Direction the light travels (unit length).
    Vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace heft
