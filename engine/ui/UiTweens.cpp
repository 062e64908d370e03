#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace heft::ui_tweens {

Tween Fade(GroupFader& fader, float alpha, float duration) {
    GroupFader* f = &fader;
    return Tweens::To<float>([f] { return f->alpha; }, [f](float v) { f->alpha = v; }, alpha, duration, f)
        .SetLink(fader.gameObject());
}

Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration) {
    return Tweens::AnchorPos(rect, end, duration);
}

Tween AnchorPosY(RectTransform& rect, float y, float duration) {
    return Tweens::AnchorPosY(rect, y, duration);
}

Tween Fill(Image& image, float amount, float duration) {
    Image* i = &image;
    return Tweens::To<float>([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, amount,
                             duration, i)
        .SetLink(image.gameObject());
}

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To<Vec4>([g] { return g->color; }, [g](Vec4 v) { g->color = v; }, end, duration, g)
        .SetLink(graphic.gameObject());
}

} // namespace heft::ui_tweens
