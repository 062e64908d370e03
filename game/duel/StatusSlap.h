#pragma once
// The duel's state (SlapController::statusSlap), posted on every change as OnUpdateUISlap. The
// numbers are part of the game's contract and never change.

#include <cstdint>
#include <string_view>

enum class StatusSlap : std::int32_t {
    None = 0,
    Ready = 1,
    PlayerReadySlap = 2,
    EnemyReadySlap = 3,
    Slap = 4,
    Result = 5,
};

// The state's name as spelled above ("?" outside the enumeration).
std::string_view StatusSlapName(StatusSlap status);
