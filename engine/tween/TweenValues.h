#pragma once
// What each kind of tween reads from and writes to its target: transforms directly, anything
// else through its getter and setter. TweenManager decides when and at which fraction.
//
// Both calls may run game code (a getter or a setter); they touch the record only before that
// call, so the code may start tweens (and grow the pool) safely.

#include "engine/tween/TweenRecord.h"

namespace heft {

// The target's current value in the kind's form (quaternion, Euler degrees, position...).
Vec4 ReadTweenValue(const TweenRecord& record, const TweenHooks& hooks);
// Sets the target to the value at ease fraction `eased`; jumps and shakes also take the plain
// time fraction `t` (0..1 within the loop, mirrored on a yoyo's way back).
void WriteTweenValue(const TweenRecord& record, const TweenHooks& hooks, float eased, float t);

} // namespace heft
