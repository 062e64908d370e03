/*
 * Plays a two-step scale tween around the scale stored at the start.
 */
#include "game/effects/IconScale.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void IconScale::Start() {
    originScale = transform().LocalScale();
}

void IconScale::Scale() {
    // Both steps aim at the stored scale, so overlapping bumps do not add up.
    heft::Transform& t = transform();
    heft::Tweens::Sequence(engine())
        .Append(heft::Tweens::Scale(t, originScale * kBump, 0.0f))
        .Append(heft::Tweens::Scale(t, originScale, kBackTime))
        .SetUpdate(clock)
        .SetLink(gameObject());
}
