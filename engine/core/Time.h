#pragma once
// Frame time: the engine advances it once per frame. Game time is scaled by timeScale (0
// freezes game time, physics, game-time waits, tweens and timers); real time is not.

#include <cstdint>

namespace heft {

struct FrameTime {
    float deltaTime = 0;         // seconds of game time this frame (scaled)
    float unscaledDeltaTime = 0; // seconds of real time this frame
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f; // physics step, game time
    float maximumDeltaTime = 0.1f;       // a longer real frame (a stall) counts as this long
    double time = 0;                     // game seconds since start
    double unscaledTime = 0;             // real seconds since start
    std::int64_t frameCount = 0;

    void Advance(double realSeconds);
    double Now(bool realTime) const { return realTime ? unscaledTime : time; }
};

// Static access to the running engine's clock, for game code.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static std::int64_t FrameCount();
};

} // namespace heft
