#pragma once
// Tweens of UI targets: a group fader's alpha, a rectangle's anchored position, an image's
// fill and a graphic's colour. Each targets the component passed (Tweens::Kill(engine, &fader)),
// runs on the tween system of its engine and ends with its object.

#include "engine/tween/Tweens.h"

namespace heft {

class Graphic;
class GroupFader;
class Image;
class RectTransform;

namespace Tweens {

Tween Fade(GroupFader& fader, float alpha, float duration);
Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration);
Tween AnchorPosX(RectTransform& rect, float x, float duration);
Tween AnchorPosY(RectTransform& rect, float y, float duration);
Tween Fill(Image& image, float amount, float duration);
// Images, labels and UI particles.
Tween ColorTo(Graphic& graphic, const Color& end, float duration);

} // namespace Tweens
} // namespace heft
