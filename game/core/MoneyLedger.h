#pragma once
// The book of every change of money. Each one goes through UIController::OnChangeMoney with its
// cause; the ledger keeps the amount the profile must hold after it and the payments that may
// be made once: a reward, a bonus or an upgrade level is paid once per level play (the hole game
// entered, and the duel or payout that follows it), so a second payment for the same thing is a
// fault (a double tap on a claim, a screen shown twice) that the invariant check reports. One
// ledger per engine (Engine::Local), written whether or not a check reads it.
//
// Cost: a set insertion per once-only payment; the set grows by a few entries per level.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace heft {
class Engine;
}

// Why money changes, and for payments made once, what they pay for within the level play.
struct MoneyCause {
    static constexpr std::int64_t kRepeatable = -1;

    const char* name;                   // "reward", "upgrade", "bonus", "revive", "show", "test"
    std::int64_t paysFor = kRepeatable; // e.g. the upgrade's kind and level; kRepeatable: no limit
};

class MoneyLedger {
public:
    static MoneyLedger& Of(heft::Engine& engine);

    // A new level play begins (the hole game is entered).
    void BeginPlay() { ++play_; }
    std::int64_t play() const { return play_; }

    // Books a change that left `stored` in the profile; a second once-only payment for the same
    // thing in the same play becomes the fault.
    void Record(const MoneyCause& cause, double amount, double stored);
    // The profile's money at the start of the book, when nothing has been booked yet.
    void Open(double stored);

    // What the profile must hold now; nullopt before the book is opened or written.
    std::optional<double> expected() const { return expected_; }
    // The first payment made twice, described; empty while there is none.
    const std::string& fault() const { return fault_; }

private:
    std::int64_t play_ = 0;
    std::optional<double> expected_;
    std::set<std::tuple<std::string, std::int64_t, std::int64_t>> paid_; // (cause, play, paysFor)
    std::string fault_;
};
