#include "game/bots/SlapAim.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/duel/PowerBar.h"

#include <algorithm>
#include <cmath>

namespace {

// The first moment of the sweep at which the arrow stands at `x`.
float TimeAt(float x) {
    return (x + PowerBar::kArrowEnd) / (2 * PowerBar::kArrowEnd) * PowerBar::kCrossingSeconds;
}

// A standard normal draw (Box-Muller); 1 - Value() is never 0.
float Normal(heft::Random& random) {
    const float u = 1.0f - random.Value();
    const float v = random.Value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * heft::Math::kPi * v);
}

} // namespace

std::optional<SlapAim::Aim> SlapAim::Parse(std::string_view name) {
    if (name == "green") return Aim::Green;
    if (name == "yellow") return Aim::Yellow;
    if (name == "red") return Aim::Red;
    if (name == "human") return Aim::Human;
    return std::nullopt;
}

float SlapAim::TapTime(heft::Random& random) const {
    // The middles of the bands, on the right half of the bar.
    constexpr float kYellowMiddle = (PowerBar::kGreenEdge + PowerBar::kYellowEdge) / 2;
    constexpr float kRedMiddle = (PowerBar::kYellowEdge + PowerBar::kArrowEnd) / 2;
    switch (aim_) {
    case Aim::Green:
        return TimeAt(0);
    case Aim::Yellow:
        return TimeAt(kYellowMiddle);
    case Aim::Red:
        return TimeAt(kRedMiddle);
    case Aim::Human:
        break;
    }
    return std::max(TimeAt(0) + kHumanLag + kHumanSpread * Normal(random), 0.0f);
}
