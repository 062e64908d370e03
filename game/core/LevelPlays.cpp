/*
 * Turns end screens and state changes into counts of played, won and lost levels, which go to the
 * dump and, with a goal set, decide when the run quits. The two ways a play can end are counted at
 * different moments: a duel at its result screen, a bonus level only when the next level play
 * begins. One flag for each keeps repeated events from counting twice, and the state change
 * handler resets both. OnShowLoading compares the count with the goal when the loading screen
 * hides.
 */
#include "game/core/LevelPlays.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"

#include <nlohmann/json.hpp>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void LevelPlays::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUINewWeight,
                                               Callback::Of(this, &LevelPlays::OnShowUINewWeight));
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIEndGameSlap,
                                               Callback::Of(this, &LevelPlays::OnShowUIEndGameSlap));
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUIBonus,
                                               Callback::Of(this, &LevelPlays::OnShowUIBonus));
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowLoading,
                                               Callback::Of(this, &LevelPlays::OnShowLoading));
    GameStateManager::OnStateChanged.Subscribe(
        GameStateManager::StateDelegate::Of(this, &LevelPlays::GameStateManager_OnStateChanged));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) {
        nlohmann::json& run = game["run"];
        run["levelsPlayed"] = levelsPlayed;
        run["levelsWon"] = levelsWon;
        run["duelsLost"] = duelsLost;
    });
}

void LevelPlays::Update() {
    if (levelsToPlay <= 0) return;
    // Created on the first Update that has a goal, so progressSeconds has to be set by then.
    if (!progress_) progress_.emplace(progressSeconds);
    if (!progress_->Due()) return;
    heft::Log::Info("progress: {} of {} level plays ({} won, {} duels lost), LevelCurrent {}, {:.0f} s",
                    levelsPlayed, levelsToPlay, levelsWon, duelsLost, PlayerPrefSave::LevelCurrent(),
                    progress_->Elapsed());
}

void LevelPlays::OnDisable() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RemoveListener(EventID::OnShowUINewWeight, Callback::Of(this, &LevelPlays::OnShowUINewWeight));
    bus.RemoveListener(EventID::OnShowUIEndGameSlap, Callback::Of(this, &LevelPlays::OnShowUIEndGameSlap));
    bus.RemoveListener(EventID::OnShowUIBonus, Callback::Of(this, &LevelPlays::OnShowUIBonus));
    bus.RemoveListener(EventID::OnShowLoading, Callback::Of(this, &LevelPlays::OnShowLoading));
    // Unsubscribe searches by equality, so this delegate must name the same object and method as
    // the one subscribed in OnEnable.
    GameStateManager::OnStateChanged.Unsubscribe(
        GameStateManager::StateDelegate::Of(this, &LevelPlays::GameStateManager_OnStateChanged));
    engine().RemoveDumpProviders(this);
}

void LevelPlays::OnShowUINewWeight() {
    CountDuel(true); // only a won duel presents a new weight
}

void LevelPlays::OnShowUIEndGameSlap(bool isWin) {
    CountDuel(isWin);
}

void LevelPlays::CountDuel(bool isWin) {
    // When a won duel shows the new weight and then the reward, the first call counts it and the
    // second finds duelCounted_ set. A result in a state that does not end a level play is ignored
    // too.
    if (duelCounted_ || !GameFlow::ResultEndsLevelPlay(GameStateManager::CurrentState())) return;
    duelCounted_ = true;
    ++levelsPlayed;
    ++(isWin ? levelsWon : duelsLost);
}

void LevelPlays::OnShowUIBonus() {
    bonusPending_ = true;
}

void LevelPlays::GameStateManager_OnStateChanged(GameState current, GameState, const Observer::Payload&) {
    // Runs on re-entry as well, so a duel started again from the duel state can count its own
    // result.
    if (GameFlow::ResultEndsLevelPlay(current)) duelCounted_ = false;
    if (!GameFlow::Of(current).beginsLevelPlay || !bonusPending_) return;
    // However often the bonus screen was announced before, the payout is one play and one win.
    bonusPending_ = false;
    ++levelsPlayed;
    ++levelsWon;
}

void LevelPlays::OnShowLoading(const MessageUILoading& message) {
    // With a goal of 3, the hides after plays 1 and 2 pass, and so does the hide that opens a
    // duel. The first hide in a state that begins a level play with levelsPlayed at 3 or more
    // quits with code 0.
    if (levelsToPlay <= 0 || levelsPlayed < levelsToPlay || message.isShow ||
        !GameFlow::Of(GameStateManager::CurrentState()).beginsLevelPlay)
        return;
    heft::Log::Info("{} level plays: {} won, {} duels lost", levelsPlayed, levelsWon, duelsLost);
    engine().RequestQuit(0);
}
