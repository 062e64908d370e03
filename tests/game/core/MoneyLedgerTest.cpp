// The money ledger: what the profile must hold follows every booked change, and a once-only
// payment made twice in one level play is the fault, while the next play may pay it again.

#include "game/core/MoneyLedger.h"

#include <gtest/gtest.h>

namespace {

TEST(MoneyLedgerTest, AOnceOnlyPaymentTwiceInOnePlayIsTheFault) {
    MoneyLedger ledger;
    EXPECT_FALSE(ledger.expected());
    ledger.Open(40);
    ledger.Open(99); // opened once: the first amount stands
    EXPECT_EQ(ledger.expected(), 40);

    ledger.BeginPlay();
    ledger.Record({"show"}, 0, 40);
    ledger.Record({"show"}, 0, 40); // repeatable
    ledger.Record({"upgrade", 1001}, -25, 15);
    ledger.Record({"upgrade", 2001}, -10, 5); // another upgrade
    ledger.Record({"reward", 0}, 300, 305);
    EXPECT_EQ(ledger.fault(), "");
    EXPECT_EQ(ledger.expected(), 305);

    ledger.BeginPlay();
    ledger.Record({"reward", 0}, 300, 605); // the next play's reward
    EXPECT_EQ(ledger.fault(), "");
    ledger.Record({"reward", 0}, 300, 905);
    EXPECT_EQ(ledger.fault(), "reward 300 paid twice for the same thing (level play 2, item 0)");
    ledger.Record({"bonus", 0}, 1, 906);
    ledger.Record({"bonus", 0}, 1, 907);
    EXPECT_EQ(ledger.fault(), "reward 300 paid twice for the same thing (level play 2, item 0)")
        << "the first fault is kept";
    EXPECT_EQ(ledger.expected(), 907);
}

} // namespace
