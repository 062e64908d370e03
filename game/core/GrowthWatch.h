#pragma once
// Watches named counts taken again and again at a moment that repeats (each return to the hole
// game) for growth that goes on: the samples fall into windows of `window`, and a later window
// whose smallest value of a count is above the largest of the first window means the count
// keeps growing. What only passes at the moment of a sample (a floating text still in flight, a
// weight caught during the load, an effect of a tap) moves a count either way by a little; a
// leak raises even the quietest sample past the noisiest of the start, given windows enough.

#include <nlohmann/json.hpp>
#include <string>

class GrowthWatch {
public:
    explicit GrowthWatch(int window = 8) : window_(window) {}

    // Adds one sample (an object of counts); returns what grew when it closes a window that
    // shows growth ("persistentObjects 348 -> 356": the first window's largest, this one's
    // smallest), else an empty text.
    std::string Add(const nlohmann::json& counts);
    // Windows closed after the first (the ones compared).
    int windowsCompared() const { return windowsCompared_; }

private:
    int window_;
    int inWindow_ = 0;
    int windowsCompared_ = 0;
    nlohmann::json baseline_ = nullptr;                  // largest of each count in the first window
    nlohmann::json largest_ = nlohmann::json::object();  // of the window being filled
    nlohmann::json smallest_ = nlohmann::json::object(); // of the window being filled
};
