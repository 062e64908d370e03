/*
 * Format and Parse convert between a time_t and fixed-width local text, both relying on the
 * process's time zone. Parse checks the shape first and then lets mktime show whether the date
 * exists.
 */
#include "game/core/LocalDateTime.h"

#include <cstdio>

namespace {
constexpr const char* kForm = "%Y-%m-%d %H:%M:%S";
constexpr std::size_t kFormLength = 19; // "YYYY-MM-DD HH:MM:SS"
} // namespace

std::string LocalDateTime::Format(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, kForm, &local);
    return std::string(text, n);
}

std::optional<std::time_t> LocalDateTime::Parse(std::string_view text) {
    if (text.size() != kFormLength) return std::nullopt;
    const std::string copy(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The trailing %c must stay unmatched: "2026-3-14 09:26:53 " also has 19 characters, but its
    // final space makes a seventh conversion and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // let the zone decide
    // Kept because mktime rewrites its argument. The hour is left out of the comparison, so a time
    // that a clock change skips can come back an hour moved and still be accepted; hour 24 fails
    // through the changed day.
    const std::tm asked = local;
    const std::time_t time = std::mktime(&local);
    // mktime moves impossible fields on (31 April becomes 1 May): such text names no date.
    if (time == -1 || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
        local.tm_mday != asked.tm_mday || local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
        return std::nullopt;
    return time;
}
