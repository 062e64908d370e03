#pragma once
// A fresh engine per test, stepped by hand with a fixed frame time.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace heft::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture();
    ~EngineFixture() override;

    Engine& engine() { return *engine_; }
    // Runs `frames` frames of kFrame real seconds each.
    void Step(int frames = 1);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds);
    // Taps the shown control of that name as a script's tap by target does: down in one frame,
    // up in the next. Needs the Input and UI systems; false when no control of that name shows.
    bool TapControl(std::string_view name);
    // Shuts the engine down early (before a window whose GL context its renderer uses closes).
    void ResetEngine() { engine_.reset(); }

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace heft::test
