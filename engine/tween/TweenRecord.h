#pragma once
// The pooled state of one tween or sequence inside TweenManager (not used by game code).
//
// Split in two: TweenRecord holds what the per-frame pass reads for every tween (timing,
// values, the transform) in one flat vector; TweenHooks holds what only some tweens have
// (value accessors, callbacks, a curve, a sequence's items) in fixed-size chunks that never move
// (TweenManager::Hooks), so a callback may start tweens while it runs without pulling its own
// storage away.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenOptions.h"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace heft {

class GameObject;
class Transform;

enum class TweenKind : std::uint8_t {
    Position,           // world position, lerp
    LocalPosition,      // lerp
    LocalScale,         // lerp
    Rotation,           // world rotation, slerp the shortest way; values are quaternions (x, y, z, w)
    LocalRotation,      // the same for the local rotation
    EulerRotation,      // world rotation through every degree of the Euler angles (full angle)
    LocalEulerRotation, // the same for the local Euler angles
    Jump,               // world position, lerp plus parabolic hops; param = (height, hops)
    ShakePosition,      // local position plus a shake; end = strength, param = (vibrato, randomness, fade)
    ShakeRotation,      // local rotation times a shake in Euler degrees; same param
    Value,              // any float, Vec2, Vec3 or Color through a getter and a setter
    Sequence,           // items on a time line; duration = its length
    Callback,           // a zero-length sequence item that only runs OnComplete
};

inline constexpr std::uint32_t kNoTween = 0xffffffffu;

template <typename T>
struct ValueAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};
using TweenAccess =
    std::variant<std::monostate, ValueAccess<float>, ValueAccess<Vec2>, ValueAccess<Vec3>, ValueAccess<Vec4>>;

struct SequenceItem {
    std::uint32_t index; // record of the placed tween
    float start;         // seconds from the start of the time line
};

struct TweenRecord {
    std::uint32_t generation = 1;    // bumped when the tween ends; handles carry the value they saw
    std::uint32_t parent = kNoTween; // the sequence that holds this item, or kNoTween at top level
    std::int64_t createdFrame = 0;   // a tween first advances in the frame after the one it began in
    TweenKind kind = TweenKind::Value;
    LoopType loopType = LoopType::Restart;
    Clock clock = Clock::Game;
    bool live = false;        // the slot is in use
    bool dying = false;       // killed: never applied again; freed after the pass or with its sequence
    bool started = false;     // the start value was read
    bool reachedEnd = false;  // in a sequence: the time line stands at or past this item's end
    bool hasOnUpdate = false; // the matching hooks are set (saves touching TweenHooks)
    bool hasOnComplete = false;
    bool hasCurve = false;
    Easing ease;
    float duration = 0;   // seconds of one loop (a sequence: its time line)
    float delay = 0;      // seconds before the start value is read
    float delayLeft = 0;  // seconds of the delay still to run (top level only)
    float position = 0;   // seconds into the current loop
    float lastLocal = -1; // in a sequence: the item time last applied; -1 before the first
    int loops = 1;        // -1: endless
    int loopsDone = 0;    // finished loops; for endless loops only its parity is kept
    Vec4 start{0.0f};     // the value read when the tween started
    Vec4 end{0.0f};
    Vec4 param{0.0f};               // per kind, see TweenKind; a sequence keeps (start of its last item, ...)
    std::uint32_t seed = 0;         // shakes: the random offsets are a pure function of (seed, step)
    Transform* transform = nullptr; // transform kinds
    const void* target = nullptr;   // what Kill(target) matches
    GameObject* link = nullptr;     // its destruction kills the tween
};

struct TweenHooks {
    TweenAccess access;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    EaseCurve curve;
    std::vector<SequenceItem> items; // sequences; keeps its capacity when the slot is reused
};

} // namespace heft
