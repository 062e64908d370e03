#pragma once
// The text form of a local date and time that the profile keeps (the time the app was last
// left): "YYYY-MM-DD HH:MM:SS" in the device's local time zone, 24-hour clock, for example
// "2026-03-14 09:26:53". One fixed form on every device, so it always parses back.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class LocalDateTime {
public:
    static std::string Format(std::time_t time);
    static std::string Now() { return Format(std::time(nullptr)); }
    // Null for text that is not exactly that form or names no real date and time.
    static std::optional<std::time_t> Parse(std::string_view text);
};
