#pragma once
// The run's invariants, checked once a frame after the behaviours' late updates while `check` is
// on (--invariants: the soak and chaos runs). The first broken rule fails the run: one error line
// "invariant broken at frame N: <rule> (the run's recording: <file>)" and exit code 5, the file
// being the recording of the run up to that frame (RunTape::SaveRunSoFar). The rules:
//  - money is a finite number >= 0, holds what the money ledger booked (so it changed only through
//    UIController::OnChangeMoney), and no once-only payment was made twice (MoneyLedger);
//  - the stored levels are inside their tables: each upgrade level a row of the upgrade table,
//    the current level a row of the level table, the tutorial step 0 to 3, the attempt 1 or more;
//  - nothing grows with the levels played: the counts taken at each return to the hole game (the
//    loading screen's hide in SceneAttackHole) do not keep growing (GrowthWatch): the objects and
//    tweens of the persistent scene over windows of 8 returns, and the totals (objects, pooled
//    objects, tweens, routines, delayed calls, timers, physics bodies, listeners) over windows of
//    3 returns to the same level at the same stored size, net of the pooled effects still in
//    flight (the floating texts of what was caught while the loading screen covered the map go
//    back to the pool on their own); the first return (the start) is a warm-up;
//  - the update stays within a 60 Hz frame: the median of the last 120 frames' CPU time (a median,
//    so one slow frame of a busy machine or a scene load does not fail a run), eight frames in an
//    unoptimized or sanitized build;
//  - a bot's run moves on: a game state is entered (or entered again) at least every ten minutes
//    of real time.
//
// Always on the persistent scene, checking or not: it adds the game's counts (pooled objects,
// listeners, what the persistent scene holds) to the dump's "counts".

#include "engine/core/Component.h"
#include "game/core/GrowthWatch.h"
#include "game/core/MessageUILoading.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

class DataManager;

class GameInvariants : public heft::Behaviour {
public:
    static constexpr int kFailExitCode = 5;
    static constexpr int kBudgetFrames = 120;          // frames of the rolling median
    static constexpr double kFrameBudget = 1.0 / 60.0; // CPU seconds of the median update
    // The budget is the optimized build's; an unoptimized or sanitized build runs the same update
    // several times slower (the asan build's duel takes about 20 ms a frame on a busy machine).
    static const double kBuildSlowdown;
    static constexpr double kStallSeconds = 600; // real seconds without a state entered
    static constexpr int kPersistentWindow = 8;  // returns to the hole game
    static constexpr int kLevelWindow = 3;       // returns to one level
    static constexpr const char* kTracked[] = {"objects", "pooled", "tweens", "routines",
                                               "invokes", "timers", "bodies", "listeners"};

    bool check = false;                                 // --invariants
    double frameBudget = kFrameBudget * kBuildSlowdown; // CPU seconds the median update may take
    bool expectMoves = false;                           // a bot plays, so the game state must keep changing

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnShowLoading(const MessageUILoading& message);
    // The game's figures of the dump's "counts".
    void DumpCounts(nlohmann::json& counts) const;
    // How many windows of returns to the hole game were compared with the first.
    int windowsCompared() const { return persistent_.windowsCompared(); }

private:
    void CheckMoney();
    void CheckStoredLevels();
    void CheckFrameBudget();
    void CheckMovesOn();
    void WatchCounts(const nlohmann::json& counts);
    // The objects, linked tweens and pooled copies of the pooled effects in use now.
    nlohmann::json InFlight() const;
    void Fail(const std::string& rule);

    bool broken_ = false;
    int returns_ = 0;
    GrowthWatch persistent_{kPersistentWindow};          // objects and tweens of the persistent scene
    std::map<std::pair<int, int>, GrowthWatch> byLevel_; // (level, stored size) -> totals
    std::array<double, kBudgetFrames> frameCpu_{};
    int frameSlot_ = 0;
    double stateSince_ = 0; // real seconds: when a game state was last entered
};
