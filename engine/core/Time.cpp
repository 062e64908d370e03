/*
 * Steps the frame clock from measured real seconds; the static functions read it, or set its
 * scale, through the current engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace heft {

void FrameTime::Advance(double realSeconds) {
    // A negative step counts as zero and a stall is capped: 0.5 s with the default maximum and
    // timeScale 0.5 adds 0.1 real and 0.05 game seconds.
    const double real = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime));
    unscaledDeltaTime = static_cast<float>(real);
    deltaTime = static_cast<float>(real * timeScale);
    unscaledTime += real;
    time += real * timeScale;
    ++frameCount;
}

float Time::DeltaTime() {
    return Engine::Current().time.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().time.unscaledDeltaTime;
}
float Time::TimeScale() {
    return Engine::Current().time.timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().time.timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return Engine::Current().time.time;
}
double Time::RealTime() {
    return Engine::Current().time.unscaledTime;
}
std::int64_t Time::FrameCount() {
    return Engine::Current().time.frameCount;
}

} // namespace heft
