/*
 * Owns one engine per test and advances it only in fixed frames, so a test decides exactly how
 * much time passes.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/AutomationServices.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AutomationDriver.h"

#include <cmath>

namespace heft::test {

EngineFixture::EngineFixture() {
    Log::SetEchoToStderr(false);
    engine_ = std::make_unique<Engine>();
}

EngineFixture::~EngineFixture() {
    engine_.reset();
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Frame(kFrame);
}

void EngineFixture::RunFor(double seconds) {
    // Rounded to the nearest frame, as division may land just below a whole number: 0.9 s is 54
    // frames.
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

bool EngineFixture::TapControl(std::string_view name) {
    const ControlLocator* locator = engine_->GetSystem<ControlLocator>();
    Input* input = engine_->GetSystem<Input>();
    const std::optional<Vec2> at = locator ? locator->LocateControl(name) : std::nullopt;
    if (!at || !input) return false;
    const Vec2 screen = AutomationDriver::CanvasToScreen(*engine_, *at);
    input->QueueDown(screen);
    // The press gets a frame of its own, so the game sees it before the release.
    Step();
    input->QueueUp(screen);
    Step();
    return true;
}

} // namespace heft::test
