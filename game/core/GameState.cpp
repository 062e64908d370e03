/*
 * Maps a game state to a string literal, so the returned view stays valid for the whole run.
 */
#include "game/core/GameState.h"

std::string_view GameStateName(GameState state) {
    switch (state) {
    case GameState::None:
        return "None";
    case GameState::SceneMainUI:
        return "SceneMainUI";
    case GameState::SceneAttackHole:
        return "SceneAttackHole";
    case GameState::SceneSlap:
        return "SceneSlap";
    }
    return "?";
}
