#pragma once
// The game's flow in one table: for each game state, the scene it loads, the music it plays,
// whether entering it begins a level play, and the state its game's result leads to. In play:
//   None -> SceneAttackHole (3 s after start) -> SceneSlap (the time-up screen's) ->
//   SceneAttackHole (the duel's end screens') -> ...; SceneAttackHole -> SceneAttackHole on a
//   replay and after a bonus level's payout.
// GameSetup registers each state's scene builder, SceneController loads the scene, AudioManager
// plays the music, LevelPlays, the invariants and the money ledger take a level play from the
// state that begins one, and the screens that close a game enter what follows through
// GameStateManager::EnterAfterResult. A third game after the duel is a state, a row here, the
// duel's row leading to it, its scene builder and its screens.

#include "game/core/GameState.h"

#include <array>
#include <string_view>

struct GameFlowStep {
    static constexpr int kNoScene = 0; // the persistent scene, which is never loaded again
    static constexpr int kNoMusic = -1;

    GameState state;
    int buildIndex = kNoScene;               // the scene loaded on entering it (GameState.h: state - 1)
    std::string_view scene;                  // that scene's name for the scene manager
    int music = kNoMusic;                    // its track: an index into the sound table's (AudioTuning)
    bool beginsLevelPlay = false;            // entering it begins a level play (one map and its duel)
    GameState afterResult = GameState::None; // entered when its game has a result
    GameState afterBonus = GameState::None;  // entered when a bonus level's payout ends it
};

namespace GameFlow {

// Each row: the state, its scene (build index, name), its music, whether it begins a level play,
// what follows its result and what follows a bonus level's payout.
inline constexpr std::array<GameFlowStep, 4> kSteps{{
    {GameState::None, GameFlowStep::kNoScene, "", GameFlowStep::kNoMusic, false, GameState::None,
     GameState::None},
    {GameState::SceneMainUI, GameFlowStep::kNoScene, "", GameFlowStep::kNoMusic, false, GameState::None,
     GameState::None},
    {GameState::SceneAttackHole, 1, "AttackHole", 0, true, GameState::SceneSlap, GameState::SceneAttackHole},
    {GameState::SceneSlap, 2, "Slap", 1, false, GameState::SceneAttackHole, GameState::None},
}};
// Entered three seconds after start (the duel entrance, --duel-power, enters the duel instead).
inline constexpr GameState kFirstState = GameState::SceneAttackHole;

// The row of `state`; None's for a state the table does not have.
constexpr const GameFlowStep& Of(GameState state) {
    for (const GameFlowStep& step : kSteps)
        if (step.state == state) return step;
    return kSteps[0];
}

// Whether the result of `state`'s game ends the level play: what follows it begins the next.
constexpr bool ResultEndsLevelPlay(GameState state) {
    return Of(Of(state).afterResult).beginsLevelPlay;
}

} // namespace GameFlow
