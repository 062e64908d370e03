/*
 * Each function wraps a getter and a setter for one property in a To call on the component's own
 * engine. The lambdas hold a raw pointer to the component, so the link to its game object matters:
 * without it a tween could outlive what it writes to. The same pointer is passed as the target, by
 * which tweens can be found.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace heft::Tweens {

Tween Fade(GroupFader& fader, float alpha, float duration) {
    GroupFader* f = &fader;
    return To<float>(
               fader.engine(), [f] { return f->alpha; }, [f](float v) { f->alpha = v; }, alpha, duration, f)
        .SetLink(fader.gameObject());
}

// Writes both axes at every step, so running it beside AnchorPosX or AnchorPosY on one rectangle
// makes them overwrite each other.
Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* r = &rect;
    return To<Vec2>(
               rect.engine(), [r] { return r->anchoredPosition(); },
               [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration, r)
        .SetLink(rect.gameObject());
}

// Reads the current y at each step instead of saving it, which lets an AnchorPosY tween run at the
// same time.
Tween AnchorPosX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return To<float>(
               rect.engine(), [r] { return r->anchoredPosition().x; },
               [r](float v) { r->SetAnchoredPosition(Vec2(v, r->anchoredPosition().y)); }, x, duration, r)
        .SetLink(rect.gameObject());
}

Tween AnchorPosY(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return To<float>(
               rect.engine(), [r] { return r->anchoredPosition().y; },
               [r](float v) { r->SetAnchoredPosition(Vec2(r->anchoredPosition().x, v)); }, y, duration, r)
        .SetLink(rect.gameObject());
}

Tween Fill(Image& image, float amount, float duration) {
    Image* i = &image;
    return To<float>(
               image.engine(), [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, amount,
               duration, i)
        .SetLink(image.gameObject());
}

// Interpolates all four channels, so the end colour's alpha applies too.
Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return To<Vec4>(
               graphic.engine(), [g] { return g->color; }, [g](Vec4 v) { g->color = v; }, end, duration, g)
        .SetLink(graphic.gameObject());
}

} // namespace heft::Tweens
