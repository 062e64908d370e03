#pragma once
// When the duel's bot taps the slap button (--bot-aim): `green`, `yellow` and `red` tap with the
// arrow in the middle of that band on its first crossing, every time; `human` (the default)
// aims for the middle of Green and taps as a casual player does, a little late on average and
// spread by the player's timing (a normal spread of 0.14 s about a lag of 0.03 s), which lands
// about 43 % Green, 53 % Yellow and 4 % Red.
//
// The bot starts its clock when the bar appears (the arrow at its left end) and taps on the
// first frame after TapTime.

#include <optional>
#include <string_view>

namespace heft {
class Random;
}

class SlapAim {
public:
    enum class Aim { Green, Yellow, Red, Human };

    static constexpr float kHumanLag = 0.03f;    // seconds late, on average
    static constexpr float kHumanSpread = 0.14f; // seconds, standard deviation

    explicit SlapAim(Aim aim = Aim::Human) : aim_(aim) {}

    // "green", "yellow", "red" or "human"; nullopt for anything else.
    static std::optional<Aim> Parse(std::string_view name);

    Aim aim() const { return aim_; }
    // Seconds from the start of the arrow's sweep to the tap (never negative).
    float TapTime(heft::Random& random) const;

private:
    Aim aim_;
};
