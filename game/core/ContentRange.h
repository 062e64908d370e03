#pragma once
// The sane range of one number in content: the loader refuses a value outside it with one
// line that states the whole range ("must be greater than 0 and at most 3600 seconds").
// Every range the game uses is listed in ContentRanges.h.

#include <string>

struct ContentRange {
    double min = 0, max = 0;
    bool minExclusive = false; // min itself is refused (a size, a speed: "greater than 0")
    bool maxExclusive = false; // max itself is refused (gravity: "less than 0")
    const char* unit = "";     // " seconds", " metres", " degrees" or ""

    bool Contains(double value) const {
        return (minExclusive ? value > min : value >= min) && (maxExclusive ? value < max : value <= max);
    }
    // "must be from 0 to 3", "must be greater than 0 and at most 3600 seconds", ...
    std::string Rule() const;
};
