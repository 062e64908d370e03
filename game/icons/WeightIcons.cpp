#include "game/icons/WeightIcons.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshPainter.h"
#include "engine/ui/UiAtlas.h"
#include "game/maps/WeightModels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBackdropRadius = 0.47f; // of the picture's size
constexpr float kModelMargin = 0.17f;    // the model stays inside the backdrop
constexpr float kRimPixels = 2.0f;

// The backdrop at a pixel: white in the middle to a pale tint of `accent` at its edge, with a
// soft edge of a pixel and a half.
heft::Color Backdrop(int x, int y, const heft::Color& accent) {
    const float half = WeightIcons::kSize * 0.5f;
    const float d =
        std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
    const float edge = kBackdropRadius * 2.0f;
    const float alpha = std::clamp((edge - d) * half / 1.5f, 0.0f, 1.0f);
    const heft::Color pale = heft::Math::LerpColor(heft::Color(1.0f), accent, 0.35f);
    return heft::Color(heft::Vec3(heft::Math::LerpColor(heft::Color(1.0f), pale, std::min(1.0f, d / edge))),
                       alpha);
}

// `front` over `back`, both with straight alpha.
heft::Color Over(const heft::Color& front, const heft::Color& back) {
    const float a = front.w + back.w * (1 - front.w);
    if (a <= 0) return heft::Color(0.0f);
    return heft::Color((heft::Vec3(front) * front.w + heft::Vec3(back) * back.w * (1 - front.w)) / a, a);
}

} // namespace

void WeightIcons::AddToAtlas(heft::UiAtlas& atlas, int kinds, heft::Scene& owner) {
    heft::PaintView view;
    view.margin = kModelMargin;
    view.outlinePixels = kRimPixels;
    for (int kind = 0; kind < kinds; ++kind) {
        const std::string name = WeightModels::IconName(kind);
        if (atlas.FindSprite(name)) continue;
        const heft::GameObject* model = BuildWeightTemplate(kind, false, owner);
        const heft::Color accent = heft::Math::Hex(WeightModels::Accent(kind));
        view.outlineColor = heft::Color(heft::Vec3(accent) * 0.3f, 1.0f);
        const heft::PixelImage picture = heft::MeshPainter::Paint(*model, kSize, kSize, view);
        atlas.AddSprite(name, kSize, kSize, [&](int x, int y, int, int) {
            return Over(picture.At(x, y), Backdrop(x, y, accent));
        });
    }
}
