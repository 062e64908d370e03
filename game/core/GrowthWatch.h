#pragma once
// Watches named counts taken again and again at a moment that repeats (each return to the hole
// game) for growth that goes on: the samples fall into windows of `window`, and a window whose
// smallest value of a count is above the smallest of the first window means the count keeps
// growing. Taking the smallest of each window lets through what is only passing at the moment
// of a sample (a floating text still in flight, an effect of a tap made during the load), which
// can only add to a count, while a leak raises even the quietest sample.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

class GrowthWatch {
public:
    explicit GrowthWatch(int window = 8) : window_(window) {}

    // Adds one sample (an object of counts); returns what grew when it closes a window that
    // shows growth ("persistentObjects 348 -> 350"), else an empty text.
    std::string Add(const nlohmann::json& counts);
    // Windows closed after the first (the ones compared).
    int windowsCompared() const { return windowsCompared_; }

private:
    int window_;
    int inWindow_ = 0;
    int windowsCompared_ = 0;
    nlohmann::json baseline_; // smallest of each count in the first window; null until it closes
    nlohmann::json smallest_; // of the window being filled
};
