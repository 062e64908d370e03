#pragma once
// The handle of one started tween (see TweenOptions for the shared settings and Tweens for the
// ways to start one). Copies are cheap and all refer to the same tween.

#include "engine/tween/TweenOptions.h"

namespace heft {

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(TweenManager* manager, TweenId id) : TweenOptions(manager, id) {}
};

} // namespace heft
