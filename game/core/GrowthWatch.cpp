/*
 * Add folds samples into a running smallest and largest per count; the first full window leaves
 * its largest values as a fixed baseline, and each later window compares its smallest values with
 * it.
 */
#include "game/core/GrowthWatch.h"

#include <fmt/format.h>
#include <utility>

std::string GrowthWatch::Add(const nlohmann::json& counts) {
    for (const auto& [name, value] : counts.items()) {
        if (!smallest_.contains(name) || value < smallest_[name]) smallest_[name] = value;
        if (!largest_.contains(name) || value > largest_[name]) largest_[name] = value;
    }
    if (++inWindow_ < window_) return {};
    inWindow_ = 0;
    const nlohmann::json smallest = std::exchange(smallest_, nlohmann::json::object());
    nlohmann::json largest = std::exchange(largest_, nlohmann::json::object());
    if (baseline_.is_null()) {
        baseline_ = std::move(largest);
        return {};
    }
    // With a baseline of 10, samples 12, 11, 13 report "10 -> 11", while 12, 9, 13 report nothing.
    ++windowsCompared_;
    std::string grown;
    for (const auto& [name, value] : smallest.items())
        if (baseline_.contains(name) && value > baseline_[name])
            grown += fmt::format("{}{} {} -> {}", grown.empty() ? "" : ", ", name, baseline_[name].dump(),
                                 value.dump());
    return grown;
}
