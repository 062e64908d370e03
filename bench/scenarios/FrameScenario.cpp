#include "bench/scenarios/FrameScenario.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace heft::bench {

namespace {

// A stand-in for a typical game behaviour: a little arithmetic on its own fields each frame,
// plus the fields the value tweens drive.
class Bobber : public Behaviour {
public:
    float speed = 1;  // radians per second of game time
    float level = 0;  // driven by a float tween
    Color tint{1.0f}; // driven by a colour tween
    float phase = 0;
    float height = 0;

    void Update() override {
        phase += speed * Time::DeltaTime();
        if (phase > 2 * Math::kPi) phase -= 2 * Math::kPi;
        height = std::sin(phase) * (1.0f + level);
    }

    // A one-shot pulse that starts the next one when it completes; the capture is one
    // pointer, which fits std::function's small buffer, so restarting never allocates.
    void Pulse() {
        Tweens::Scale(transform(), 1.25f, 0.25f).SetEase(Ease::OutBack).OnComplete([this] { Pulse(); });
    }
};

enum Kind { kMove, kScale, kFullTurn, kShortTurn, kJump, kShake, kFloat, kColor, kSequence, kPulse, kKinds };

void StartTween(Transform& t, Bobber& b, int kind, float offset) {
    switch (kind) {
    case kMove:
        Tweens::LocalMove(t, t.LocalPosition() + Vec3(0, 2, 0), 1.0f + offset).SetLoops(-1, LoopType::Yoyo);
        break;
    case kScale:
        Tweens::Scale(t, 1.2f, 0.5f + offset).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo);
        break;
    case kFullTurn:
        Tweens::LocalRotate(t, Vec3(0, -1080, 0), 0.6f + offset, RotateMode::FullAngle).SetLoops(-1);
        break;
    case kShortTurn:
        Tweens::Rotate(t, Vec3(0, 0, -84), 1.0f, RotateMode::Shortest)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    case kJump:
        Tweens::Jump(t, t.Position() + Vec3(1, 0, 0), 5.0f, 1, 0.2f + offset)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    case kShake:
        Tweens::ShakeRotation(t, 0.3f + offset, Vec3(0, 0, 90)).SetLoops(-1);
        break;
    case kFloat:
        Tweens::To<float>(
            b.engine(), [&b] { return b.level; }, [&b](float v) { b.level = v; }, 1.0f, 0.5f, &b)
            .SetLink(b.gameObject())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    case kColor:
        Tweens::To<Color>(
            b.engine(), [&b] { return b.tint; }, [&b](Color c) { b.tint = c; }, Color(1, 0, 0, 1), 0.3f, &b)
            .SetLink(b.gameObject())
            .SetEase(Ease::InFlash)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    case kSequence:
        Tweens::Sequence(b.engine())
            .Append(Tweens::LocalMove(t, t.LocalPosition() + Vec3(0, 0, 1), 0.5f))
            .Join(Tweens::Scale(t, 0.8f, 0.25f))
            .AppendInterval(0.25f)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    case kPulse:
        b.Pulse();
        break;
    }
}

} // namespace

FrameScenarioInfo BuildFrameScenario(Engine& engine, const FrameScenarioOptions& options) {
    if (!engine.GetSystem<TweenManager>()) engine.AddSystem<TweenManager>();
    const int behaviours = std::max(0, options.behaviours);
    const int tweens = std::max(0, options.tweens);
    const int objects = std::max(behaviours, tweens);
    std::vector<Bobber*> made;
    made.reserve(static_cast<std::size_t>(objects));
    engine.world.BeginBatch();
    for (int i = 0; i < objects; ++i) {
        GameObject* o = CreateGameObject("bench" + std::to_string(i));
        o->transform.SetLocalPosition(Vec3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
        auto* b = o->AddComponent<Bobber>();
        b->speed = 1.0f + static_cast<float>(i % 7) * 0.1f;
        if (i >= behaviours) b->SetEnabled(false); // only the tween's target; no Update
        made.push_back(b);
    }
    engine.world.EndBatch();
    // Tweens start after the batch: their targets have run Awake and are in the scene.
    for (int i = 0; i < tweens; ++i) {
        const float offset = static_cast<float>(i % 13) * 0.01f; // spread loop ends over frames
        Bobber& b = *made[static_cast<std::size_t>(i)];
        StartTween(b.transform(), b, i % kKinds, offset);
    }
    FrameScenarioInfo info;
    info.objects = objects;
    info.behaviours = behaviours;
    info.tweens = engine.GetSystem<TweenManager>()->ActiveCount();
    return info;
}

} // namespace heft::bench
