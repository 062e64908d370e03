/*
 * Formats amounts and durations as short text, measures the seconds since a stored time and picks
 * a step for counting money down. The methods are static and keep no state between calls; the
 * amounts share one suffix table, whose order sets the power of a thousand.
 */
#include "game/core/CurrencyManager.h"

#include "engine/core/Log.h"
#include "game/core/DecimalText.h"
#include "game/core/LocalDateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <limits>

const std::array<std::string_view, 30> CurrencyManager::format = {
    "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
    "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az",
};

namespace {

// std::nearbyint rounds in the current rounding mode, which the game never changes from
// round-to-nearest-even.
double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

std::string WithCommaSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// At least two digits, the sign in front: -5 → "-05".
std::string TwoDigits(int value) {
    // Widened first, because negating the lowest int would overflow.
    const long long v = value;
    return fmt::format("{}{:02}", v < 0 ? "-" : "", v < 0 ? -v : v);
}

} // namespace

std::string CurrencyManager::Convert(double input) {
    // Negative amounts of every size leave here too, so they get no suffix.
    if (input < 1000) return DecimalText::Format(RoundHalfEven(input));
    double a = input;
    for (int i = 1; i <= static_cast<int>(format.size()); ++i) {
        a = input / std::pow(1000.0, i);
        if (a < 1000) {
            // The suffix is settled before rounding, so 999.5 rounds to 1000 and keeps K. For
            // 1250000 the second pass gives 1.25; 12.5 rounds to the even 12, shown as "1,2M".
            const double shown = a < 100 ? RoundHalfEven(a * 10) / 10 : RoundHalfEven(a);
            return WithCommaSeparator(DecimalText::Format(shown) +
                                      std::string(format[static_cast<std::size_t>(i - 1)]));
        }
    }
    // Beyond the last suffix (1e93 and more): the bare quotient.
    const std::string text = WithCommaSeparator(DecimalText::Format(a));
    heft::Log::Info("offline: {}", text);
    return text;
}

std::string CurrencyManager::ConvertTime(int second) {
    const int d = second / 86400;
    const int h = (second % 86400) / 3600;
    const int m = (second % 3600) / 60;
    const int s = second % 60;
    // Units are tried from the largest down and the rest is cut, not rounded: 93784 seconds give
    // "1d 2h", dropping 3 minutes and 4 seconds.
    if (second >= 86400) return fmt::format("{}d {}", d, h >= 1 ? fmt::format("{}h", h) : "");
    if (second % 86400 >= 3600) return fmt::format("{}h {}", h, m >= 1 ? fmt::format("{}m", m) : "");
    if (second % 3600 < 60) return fmt::format("{}s", s);
    return fmt::format("{}m {}", m, s >= 1 ? fmt::format("{}s", s) : "");
}

std::string CurrencyManager::ConvertTime2(int second) {
    const int d = second / 86400;
    const int h = (second % 86400) / 3600;
    const int m = (second % 3600) / 60;
    const int s = second % 60;
    // The hour field appears from 3600 seconds on: 125 gives "02:05", 3725 gives "01:02:05".
    if (second < 86400 && second % 86400 < 3600) return TwoDigits(m) + ":" + TwoDigits(s);
    if (second < 86400) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    return TwoDigits(d) + ":" + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

int CurrencyManager::Offline(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    const std::optional<std::time_t> then = LocalDateTime::Parse(dateTime);
    if (!then) {
        heft::Log::Error("offline time: \"{}\" is not a date and time of the form YYYY-MM-DD HH:MM:SS",
                         dateTime);
        return 0;
    }
    const double seconds = std::round(std::difftime(std::time(nullptr), *then));
    // Clamped before the cast, as converting a double outside int's range is undefined. A stored
    // time in the future gives a negative result.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(seconds, lo, hi));
}

float CurrencyManager::ReduceMoney(double _moneyReduce, double _totalMoney) {
    const auto step = [](double amount) {
        return amount <= 10 ? 1.0f : amount <= 100 ? 5.0f : amount <= 1000 ? 50.0f : 500.0f;
    };
    // Taking 80 from 300 gives step 5, and so does taking 300 from 80, where the total decides.
    // With nothing left the step is 0.
    if (_moneyReduce <= _totalMoney) return step(_moneyReduce);
    if (_totalMoney <= 0) return 0;
    return step(_totalMoney);
}
