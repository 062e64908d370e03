#pragma once
// Counts the level plays of the run: each hole game that ends in a duel's result (won or lost)
// or in a bonus level's payout is one. A duel's result is its first end screen (the new weight's,
// or the reward's); a bonus play is counted when the game goes on from the bonus screen into
// the next hole game. The dump's game.run holds `levelsPlayed`, `levelsWon` (duels won and
// bonus levels paid out) and `duelsLost`.
//
// With `levelsToPlay` (--levels N) the run ends after the Nth play, at the next return to the
// hole game (the loading screen's hide), so the play's reward is paid and booked first, and
// every few seconds of wall time it logs how far the run got ("progress: 3 of 25 level plays
// (3 won, 0 duels lost), LevelCurrent 4, 41 s").

#include "engine/core/Component.h"
#include "engine/core/ProgressTicker.h"
#include "game/core/GameState.h"
#include "game/core/MessageUILoading.h"
#include "game/core/Payload.h"

#include <optional>

class LevelPlays : public heft::Behaviour {
public:
    int levelsToPlay = 0;                                    // 0: the run does not end on a count
    double progressSeconds = heft::ProgressTicker::kSeconds; // wall seconds between "progress:" lines

    int levelsPlayed = 0;
    int levelsWon = 0;
    int duelsLost = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnShowUINewWeight();
    void OnShowUIEndGameSlap(bool isWin);
    void OnShowUIBonus();
    void OnShowLoading(const MessageUILoading& message);
    void GameStateManager_OnStateChanged(GameState current, GameState last, const Observer::Payload& data);

private:
    void CountDuel(bool isWin);

    bool duelCounted_ = false;  // the running duel's result is in
    bool bonusPending_ = false; // a bonus level ended: its payout leads into the next hole game
    std::optional<heft::ProgressTicker> progress_; // from the first frame, with levelsToPlay
};
