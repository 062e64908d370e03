#include "tests/support/EngineFixture.h"

#include "engine/core/Log.h"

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
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

} // namespace heft::test
