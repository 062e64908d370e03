#pragma once
// The last five seconds of a hole game: the timer ring's fill turns red, and at each of those
// seconds the ring pulses and the clock ticks (sound 26). Extra time that takes the clock back
// past them turns the ring its own colour again. Nothing on the first level, whose clock does
// not run (the ring is hidden), nor once the time is out or before the first tap.
//
// Cost per frame: one look at the manager's time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Image;
class Transform;
} // namespace heft

class TimerWarning : public heft::Behaviour {
public:
    static constexpr int kLastSeconds = 5;
    static constexpr float kPulseScale = 1.3f; // of the ring at each second's pulse
    static constexpr float kPulseTime = 0.15f; // seconds out, and as many back

    heft::Image* fill = nullptr;      // the ring's fill
    heft::Transform* pulse = nullptr; // what pulses: the ring's face (the ring itself is sized each frame)
    heft::Color warningColor = heft::Math::Hex(0xFF3B30);

    void Start() override;
    void LateUpdate() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Tick();

    heft::Color ownColor_{1.0f}; // the fill's colour as built
    int shownSecond_ = -1;       // the last of the last seconds ticked, -1 outside them
};
