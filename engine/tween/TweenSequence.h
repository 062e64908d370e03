#pragma once
// The handle of a sequence: tweens, intervals and callbacks placed on one time line, played as
// one tween (its own delay, loops, clock, ease, OnUpdate and OnComplete):
//
//   Tweens::Sequence(engine())
//       .Append(Tweens::AnchorPos(rect, posTo, 1.0f))   // 0 .. 1 s
//       .AppendInterval(1.0f)                           // 1 .. 2 s
//       .SetLoops(-1, LoopType::Yoyo);
//
// Place tweens before the sequence's first frame, with their own settings already given (their
// length is taken when they are placed). A placed tween belongs to the sequence: it runs on the
// sequence's clock, reads its start value when the time line first reaches it, and ends with
// the sequence. Its OnComplete runs each time the time line passes its end going forwards.
// Endless loops inside a sequence play once. The sequence's ease defaults to linear.

#include "engine/tween/Tween.h"

#include <functional>

namespace heft {

class TweenSequence : public TweenOptions<TweenSequence> {
public:
    TweenSequence() = default;
    TweenSequence(TweenManager* manager, TweenId id) : TweenOptions(manager, id) {}

    // At the end of the time line.
    TweenSequence& Append(const Tween& tween);
    TweenSequence& Append(const TweenSequence& sequence);
    // At the start of the most recently appended, joined or inserted item.
    TweenSequence& Join(const Tween& tween);
    // At `seconds` from the start of the time line.
    TweenSequence& Insert(float seconds, const Tween& tween);
    // Lengthens the time line by `seconds` with nothing in it.
    TweenSequence& AppendInterval(float seconds);
    // Runs `callback` when the time line reaches its current end (or `seconds`).
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);

    // Length of the time line in seconds (one loop, without the delay).
    float Duration() const;
};

} // namespace heft
