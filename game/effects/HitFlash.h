#pragma once
// A hit's flash: Flash() draws every mesh under the object plain white and unlit for kFlashTime
// (a frame or two), then gives each its own colour and lighting back. Each renderer flashes on
// its own copy of its material, taken on the first flash, so nothing else that shares the
// material turns white. A flash during a flash only starts the time again.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace heft {
class MeshRenderer;
}

class HitFlash : public heft::Behaviour {
public:
    static constexpr float kFlashTime = 0.05f; // seconds of game time

    void Flash();
    bool IsFlashing() const { return flashing_; }

    void OnDisable() override;

private:
    void Restore();

    struct Look {
        heft::MeshRenderer* renderer;
        heft::Color color;
        bool unlit;
    };
    std::vector<Look> looks_; // every renderer's own look, from the first flash
    bool flashing_ = false;
};
