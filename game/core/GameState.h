#pragma once
// The global game state. The scene of a state has build index (state − 1): the hole game's
// scene is build index 1, the duel's build index 2.

#include <cstdint>
#include <string_view>

enum class GameState : std::int32_t {
    None = 0,
    SceneMainUI = 1,
    SceneAttackHole = 2,
    SceneSlap = 3,
};

// The state's name as spelled above ("?" outside the enumeration).
std::string_view GameStateName(GameState state);
