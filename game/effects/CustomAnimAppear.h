#pragma once
// A stamp-in: with `isStamp`, each enabling sets the object to `ScaleMax` at once and brings it
// down to its own scale over `timeScale` along `scaleCurve`; its button takes no clicks until it
// has landed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"

namespace heft {
class Button;
}

class CustomAnimAppear : public heft::Behaviour {
public:
    bool isStamp = false;
    float ScaleMax = 5;                    // uniform scale it starts from
    float timeScale = 0.3f;                // seconds to land
    heft::EaseCurve scaleCurve;            // content; a straight line by default
    heft::Clock clock = heft::Clock::Game; // Real on screens that show while the game is paused

    void Awake() override;
    void OnEnable() override;

private:
    heft::Vec3 scaleOrigin{1.0f}; // taken when created
    heft::Button* btn = nullptr;
    heft::Tween stamp_; // the running stamp, so a new enabling replaces it
};
