/*
 * Record follows the stored amount and uses a set of keys to spot repeated once-only payments.
 */
#include "game/core/MoneyLedger.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

MoneyLedger& MoneyLedger::Of(heft::Engine& engine) {
    return engine.Local<MoneyLedger>();
}

void MoneyLedger::Record(const MoneyCause& cause, double amount, double stored) {
    expected_ = stored;
    if (cause.paysFor == MoneyCause::kRepeatable) return;
    // emplace reports false for a key already present, for example the same cause and item in play
    // 4 twice; an earlier fault is kept.
    if (paid_.emplace(cause.name, play_, cause.paysFor).second || !fault_.empty()) return;
    fault_ = fmt::format("{} {} paid twice for the same thing (level play {}, item {})", cause.name, amount,
                         play_, cause.paysFor);
}

void MoneyLedger::Open(double stored) {
    if (!expected_) expected_ = stored;
}
