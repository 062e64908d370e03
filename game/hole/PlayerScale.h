#pragma once
// Growth: on every OnChangeLevel it re-derives the size level (the first hole-game handler of
// each post, so the others read the new value), tweens the character's model to that level's
// scale, pulls the follow camera back in proportion (200 world units per unit of Size) and shows
// "Size Up!" over him; once play has started, effect 3 bursts round him too. The
// HUD's zoom button toggles a wide view through the camera's follow-zoom extension.

#include "engine/core/Component.h"

namespace heft {
class Transform;
class VirtualCamera;
} // namespace heft

class PlayerScale : public heft::Behaviour {
public:
    static constexpr float kOffsetPerSize = -200.0f; // camera offset per unit of Size, world units
    static constexpr float kPullBackSpeed = 200.0f;  // world units per second
    static constexpr float kScaleTime = 0.2f;        // seconds of the growth tween
    static constexpr float kWideZoomWidth = 1000.0f; // follow-zoom width of the wide view
    static constexpr int kGrowthFx = 3;              // the effect of a size level gained in play

    heft::Transform* targetScale = nullptr;       // the model root that grows
    heft::VirtualCamera* virtualCamera = nullptr; // with camera-offset and follow-zoom extensions
    float targetOffsetCamera = 0;                 // where the camera offset heads (negative: back)
    float currentOffset = 0;                      // the camera offset applied now

    void OnChangeLevel();
    void OnZoomCam();
    void ZoomCam();
    void Scale(float _value, float offsetCam);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
