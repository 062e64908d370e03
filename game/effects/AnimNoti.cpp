/*
 * Repeats a short hop on a timer, working from a resting place stored once. Start begins the first
 * cycle and OnEnable the later ones, with isSetPos deciding between them.
 */
#include "game/effects/AnimNoti.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kWobble = 90; // degrees on each axis
constexpr int kWobbleVibrato = 10;
constexpr float kWobbleRandomness = 90;
} // namespace

void AnimNoti::Start() {
    if (isSetPos) return;
    posOrigin = transform().LocalPosition();
    isSetPos = true;
    StartCycle();
}

void AnimNoti::OnEnable() {
    if (isSetPos) StartCycle(); // the first enabling waits for Start, which takes the place
}

void AnimNoti::StartCycle() {
    // Disabling can interrupt a hop in mid-air, so each cycle first puts the badge back at rest.
    transform().SetLocalPosition(posOrigin);
    const float period = engine().random.Range(kMinPeriod, kMaxPeriod);
    Every(
        period, [this] { Hop(); }, clock);
}

// The longest hop takes 0.7 + 3 x 0.3 = 1.6 s, well under the shortest period of 5 s, so one ends
// before the next begins.
void AnimNoti::Hop() {
    heft::Transform& t = transform();
    heft::Tweens::Sequence(engine())
        .AppendInterval(engine().random.Range(kMinDelay, kMaxDelay))
        .Append(heft::Tweens::LocalMove(t, posOrigin + heft::Vec3(0, kHop, 0), kStepTime))
        .Append(
            heft::Tweens::ShakeRotation(t, kStepTime, heft::Vec3(kWobble), kWobbleVibrato, kWobbleRandomness))
        .AppendCallback([&t] { t.SetLocalRotation(heft::Quat(1, 0, 0, 0)); })
        .Append(heft::Tweens::LocalMove(t, posOrigin, kStepTime))
        .SetUpdate(clock)
        .SetLink(gameObject());
}
