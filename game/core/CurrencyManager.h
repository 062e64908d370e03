#pragma once
// The game's short notation for amounts and durations, as static functions that need no
// instance (the class is also a behaviour, with nothing to do per frame).
//
// Amounts: plain integers below 1000, then one decimal below 100 or a whole number with the
// suffix of the power of a thousand (K, M, B, T, aa ... az), the decimal separator shown as
// ",": 1250 → "1,2K", 999500 → "1000K", 1e15 → "1aa". Rounding is half to even everywhere.

#include "engine/core/Component.h"

#include <array>
#include <string>
#include <string_view>

class CurrencyManager : public heft::Behaviour {
public:
    // The suffix of 1000^(i + 1).
    static const std::array<std::string_view, 30> format;

    // The short notation of an amount (money, prices, rewards, duel figures).
    static std::string Convert(double input);
    // A duration in its two largest units: "2d 3h", "1h 5m", "4m 30s", "45s". The second unit
    // is left out when it is zero but its blank stays ("1h ", "2m ").
    static std::string ConvertTime(int second);
    // A clock: "mm:ss", "hh:mm:ss" or "dd:hh:mm:ss", each field at least two digits.
    static std::string ConvertTime2(int second);
    // Whole seconds from a LocalDateTime text (the form of TimeExit) to now; 0 for "" or text
    // that is not in that form (with an error line).
    static int Offline(const std::string& dateTime);
    // A step for counting an amount down, by the smaller of the two amounts.
    static float ReduceMoney(double _moneyReduce, double _totalMoney);
};
