/*
 * Watches a running game for broken rules and asks the engine to quit at the first one found.
 * While check is on, LateUpdate tests money, stored levels, frame time and the time since a state
 * was last entered, and the loading messages trigger a comparison of counts between returns to the
 * hole game. Those counts travel through the engine's dump: DumpCounts adds its share,
 * OnShowLoading reads the whole back and WatchCounts judges it. Failures go through Fail, whose
 * broken_ flag silences further checks.
 */
#include "game/core/GameInvariants.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunTape.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameStateManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PlayerPrefSave.h"
#include "game/core/SCR_Pool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// The nesting matters: a compiler without __has_feature could not parse the inner condition if it
// stood in the same #if.
#define HEFT_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
#define HEFT_SLOW_BUILD 1
#endif

#ifdef HEFT_SLOW_BUILD
const double GameInvariants::kBuildSlowdown = 8;
#else
const double GameInvariants::kBuildSlowdown = 1;
#endif

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {

std::size_t ListenerCount() {
    std::size_t count = GameStateManager::OnStateChanged.Count();
    // Instance() would create a dispatcher, so counting asks HasInstance first and leaves the
    // scene as it was.
    if (!EventDispatcher::HasInstance()) return count;
    for (int topic = 0; topic < kEventIDCount; ++topic)
        count += EventDispatcher::Instance().ListenerCount(static_cast<EventID>(topic));
    return count;
}

} // namespace

void GameInvariants::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowLoading,
                                               Callback::Of(this, &GameInvariants::OnShowLoading));
    engine().AddDumpProvider(
        this, [this](nlohmann::json& counts) { DumpCounts(counts); }, "counts");
    // The stall clock starts here, so a game that never enters a first state can be caught as
    // well.
    stateSince_ = engine().time.unscaledTime;
    // The flag is read here once: check has to be set before enabling for the measurement to be
    // asked for.
    if (check) engine().measureFrameCpu = true; // for the frame budget
}

void GameInvariants::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowLoading,
                                               Callback::Of(this, &GameInvariants::OnShowLoading));
    engine().RemoveDumpProviders(this);
}

void GameInvariants::DumpCounts(nlohmann::json& counts) const {
    counts["pooled"] = SCR_Pool::ObjectCount();
    counts["listeners"] = ListenerCount();
    // What outlives the game scenes: the persistent scene's objects, and the tweens linked to
    // them or to none; not the pooled effects among them, which each game scene's flush frees.
    const heft::Scene& persistent = engine().scenes.Persistent();
    // Receives the object a tween is linked to, null for none. The walk up to the root catches
    // parts of a pooled copy, since the pool may hold only the object at the top of it.
    const auto lasting = [&persistent](const heft::GameObject* object) {
        if (!object) return true;
        if (object->scene() != &persistent) return false;
        for (const heft::Transform* t = &object->transform; t; t = t->Parent())
            if (SCR_Pool::Holds(t->gameObject())) return false;
        return true;
    };
    std::size_t objects = 0;
    std::vector<const heft::GameObject*> stack(persistent.Roots().begin(), persistent.Roots().end());
    while (!stack.empty()) {
        const heft::GameObject* object = stack.back();
        stack.pop_back();
        // Skipping the whole subtree applies the same rule as the parent walk in lasting, so the
        // object and tween counts leave out the same objects.
        if (SCR_Pool::Holds(*object)) continue; // and its parts
        ++objects;
        for (const heft::Transform* child : object->transform.Children())
            stack.push_back(&child->gameObject());
    }
    counts["persistentObjects"] = objects;
    if (const auto* tweens = engine().GetSystem<heft::TweenManager>())
        counts["persistentTweens"] = tweens->ActiveCountLinked(lasting);
}

void GameInvariants::LateUpdate() {
    if (!check || broken_) return;
    CheckMoney();
    CheckStoredLevels();
    CheckFrameBudget();
    CheckMovesOn();
}

void GameInvariants::CheckMoney() {
    if (broken_) return;
    const double money = PlayerPrefSave::Money();
    // The finite test is needed besides the sign, because NaN < 0 is false.
    if (!std::isfinite(money) || money < 0)
        return Fail(fmt::format("money is {}, not a finite number >= 0", money));
    MoneyLedger& ledger = MoneyLedger::Of(engine());
    // Has to come before expected() is dereferenced below. The comparison there is exact, without
    // a tolerance, so even a rounding difference between the ledger and the stored amount counts
    // as a break.
    ledger.Open(money);
    if (!ledger.fault().empty()) return Fail(ledger.fault());
    if (money != *ledger.expected())
        Fail(fmt::format("money is {} but the ledger booked {}: it changed without OnChangeMoney", money,
                         *ledger.expected()));
}

void GameInvariants::CheckStoredLevels() {
    if (broken_ || !DataManager::instance) return;
    const heft::PrefStore* prefs = engine().GetSystem<heft::PrefStore>();
    if (!prefs) return;
    const DataGame& tables = DataManager::instance->dataGame;
    const int upgradeRows = static_cast<int>(tables.DataUpgrade.size());
    const int levelRows = static_cast<int>(tables.DataLevel.size());
    const struct {
        const char* key;
        int min, max, fallback; // fallback: the value an absent key reads as
        const char* table;
    } rules[] = {
        {"LevelTimer", 0, upgradeRows - 1, 0, "rows of the upgrade table"},
        {"LevelSize", 0, upgradeRows - 1, 0, "rows of the upgrade table"},
        {"LevelPower", 0, upgradeRows - 1, 0, "rows of the upgrade table"},
        {"LevelCurrent", 0, levelRows - 1, 0, "rows of the level table"},
        {"TutorialStep", 0, 3, 0, "tutorial steps"},
        // From a stored attempt of at most ProfileCheck::kMostAttempts, each lost duel adds one.
        {"Attempt", 1, INT_MAX, 1, "attempts"},
    };
    for (const auto& r : rules) {
        // The fallback keeps an absent key legal: Attempt read as 0 would fall below its minimum
        // of 1. With 20 upgrade rows a stored LevelSize of 19 passes and 20 fails.
        const int value = prefs->GetInt(r.key, r.fallback);
        if (value < r.min || value > r.max)
            return Fail(fmt::format("{} is stored as {}, outside the {} ({} to {})", r.key, value, r.table,
                                    r.min, r.max));
    }
}

void GameInvariants::CheckFrameBudget() {
    if (broken_) return;
    frameCpu_[frameSlot_] = engine().frameCpuSeconds; // the last whole frame
    if (++frameSlot_ < kBudgetFrames) return;
    frameSlot_ = 0;
    std::array<double, kBudgetFrames> sorted = frameCpu_;
    // Only the middle element has to be in its place, and a few slow frames do not move it far. Of
    // 2, 3, 5 and 40 ms this would pick index 2, so 5 ms. The windows do not overlap: a verdict
    // falls once per kBudgetFrames frames.
    std::nth_element(sorted.begin(), sorted.begin() + kBudgetFrames / 2, sorted.end());
    const double median = sorted[kBudgetFrames / 2];
    if (median > frameBudget)
        Fail(fmt::format(
            "the update's median CPU time over {} frames is {:.1f} ms, over its budget of {:.1f} ms",
            kBudgetFrames, median * 1e3, frameBudget * 1e3));
}

void GameInvariants::CheckMovesOn() {
    if (broken_ || !expectMoves) return;
    // Unscaled time keeps the clock going while the game's time is slowed or stopped.
    const double stalled = engine().time.unscaledTime - stateSince_;
    if (stalled > kStallSeconds)
        Fail(fmt::format("no game state has been entered for {:.0f} s of real time (still in {})", stalled,
                         GameStateName(GameStateManager::CurrentState())));
}

void GameInvariants::OnShowLoading(const MessageUILoading& message) {
    if (message.isShow) stateSince_ = engine().time.unscaledTime; // a state is entered (or again)
    // Counts are compared only when loading ends in a state that begins a level play, so the
    // duel's numbers do not mix in.
    if (!check || broken_ || message.isShow ||
        !GameFlow::Of(GameStateManager::CurrentState()).beginsLevelPlay)
        return;
    if (returns_++ == 0) return; // the warm-up: the first hole game makes what later ones reuse
    WatchCounts(engine().Dump()["counts"]);
}

void GameInvariants::WatchCounts(const nlohmann::json& counts) {
    // These two counts form one series across all levels, while the totals below are kept per
    // level and stored size, since another map can bring other numbers of objects.
    const std::string persistent =
        persistent_.Add({{"persistentObjects", counts.value("persistentObjects", 0)},
                         {"persistentTweens", counts.value("persistentTweens", 0)}});
    if (!persistent.empty())
        return Fail(fmt::format("what outlives the game scenes keeps growing at the returns to the hole game "
                                "(the most in the first {} returns, the fewest in the last {}): {}",
                                kPersistentWindow, kPersistentWindow, persistent));
    const nlohmann::json inFlight = InFlight();
    nlohmann::json totals;
    // The share of pooled copies in use is taken off, so effects that happen to be running do not
    // look like growth: 500 objects with three separate copies of four objects each count as 488.
    // A name absent on either side counts as 0.
    for (const char* name : kTracked)
        totals[name] = counts.value(name, 0) - inFlight.value(name, 0);
    const auto key = std::make_pair(PlayerPrefSave::LevelCurrent(), PlayerPrefSave::LevelSize());
    // try_emplace makes a series only for a pair not seen yet; for a known one it returns the
    // existing series with its history.
    const std::string level = byLevel_.try_emplace(key, kLevelWindow).first->second.Add(totals);
    if (!level.empty())
        Fail(fmt::format("the counts keep growing at the returns to level {} (the most in its first {} "
                         "returns, the fewest in "
                         "its last {}): {}",
                         key.first, kLevelWindow, kLevelWindow, level));
}

// Gathers each copy in use with its descendants. As held is a set, an object reached from two
// copies, one nested under the other, counts once, while copies counts both. Tweens linked to no
// object are not in held and so stay in the totals.
nlohmann::json GameInvariants::InFlight() const {
    std::unordered_set<const heft::GameObject*> held;
    int copies = 0;
    SCR_Pool::ForEachInUse([&](const heft::GameObject& copy) {
        ++copies;
        std::vector<const heft::GameObject*> stack{&copy};
        while (!stack.empty()) {
            const heft::GameObject* object = stack.back();
            stack.pop_back();
            held.insert(object);
            for (const heft::Transform* child : object->transform.Children())
                stack.push_back(&child->gameObject());
        }
    });
    std::size_t tweens = 0;
    if (const auto* manager = engine().GetSystem<heft::TweenManager>())
        tweens =
            manager->ActiveCountLinked([&held](const heft::GameObject* link) { return held.contains(link); });
    return {{"objects", held.size()}, {"tweens", tweens}, {"pooled", copies}};
}

void GameInvariants::Fail(const std::string& rule) {
    broken_ = true;
    engine().RequestQuit(kFailExitCode);
    // The run that broke it, to replay up to this frame.
    heft::RunTape* tape = engine().GetSystem<heft::RunTape>();
    // Saved before the message is logged, because the result goes into it; without a tape the text
    // is empty and the suffix is dropped.
    const std::string recording = tape ? tape->SaveRunSoFar("invariant") : std::string();
    heft::Log::Error("invariant broken at frame {}: {}{}", engine().time.frameCount, rule,
                     recording.empty() ? "" : fmt::format(" (the run's recording: {})", recording));
}
