/*
 * Words a range as the rule an error shows, naming both bounds whichever one was broken.
 */
#include "game/core/ContentRange.h"

#include <fmt/format.h>

std::string ContentRange::Rule() const {
    if (!minExclusive && !maxExclusive) return fmt::format("must be from {} to {}{}", min, max, unit);
    return fmt::format("must be {} {} and {} {}{}", minExclusive ? "greater than" : "at least", min,
                       maxExclusive ? "less than" : "at most", max, unit);
}
