#include "game/services/NoConnectionIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "game/services/CheckInternet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kWirelessSprite = "wireless";
constexpr float kSize = 120; // canvas units: the disc
// From the canvas's top-right corner: under the gem counter and the settings button below it
// (UIMainLayout.cpp), centred under the button.
constexpr heft::Vec2 kCorner{-63, -422};

// A wireless sign, white on clear, 128 x 128 pixels (row 0 at the top): a dot and three
// arcs over it, opening 90 degrees upwards.
heft::Color PaintWireless(int x, int y, int w, int h) {
    const float px = static_cast<float>(x) + 0.5f - w * 0.5f;
    const float py = h * 0.84f - (static_cast<float>(y) + 0.5f); // up from the dot
    const float d = std::hypot(px, py);
    const auto band = [&](float inner, float outer) {
        return std::clamp(std::min(d - inner, outer - d) + 0.5f, 0.0f, 1.0f);
    };
    float cover = band(-1, 10);
    const float wedge =
        std::clamp((std::numbers::pi_v<float> / 4 - std::abs(std::atan2(px, py))) * d + 0.5f, 0.0f, 1.0f);
    for (float r : {24.0f, 48.0f, 72.0f})
        cover = std::max(cover, band(r, r + 13) * wedge);
    return heft::Color(1, 1, 1, cover);
}

heft::GameObject* Part(const char* name, heft::Transform& parent, const heft::Vec2& size) {
    heft::GameObject* o = heft::CreateGameObject(name, &parent);
    o->AddComponent<heft::RectTransform>()->Anchor({0.5f, 0.5f}, size);
    return o;
}

heft::Image* Paint(heft::GameObject& o, const heft::Color& color, float cornerRadius = 0) {
    auto* image = o.AddComponent<heft::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = false; // an indicator: taps go through
    return image;
}

} // namespace

heft::GameObject* BuildNoConnectionIcon(heft::Transform& canvas) {
    heft::UiAtlas& atlas = heft::UiAtlas::Of(canvas.gameObject().engine());
    if (!atlas.FindSprite(kWirelessSprite)) atlas.AddSprite(kWirelessSprite, 128, 128, PaintWireless);

    heft::GameObject* icon = heft::CreateGameObject("NoConnection", &canvas);
    icon->AddComponent<heft::RectTransform>()->Anchor({1, 1}, heft::Vec2(kSize), kCorner);
    Paint(*icon, heft::Color(0.1f, 0.11f, 0.18f, 0.85f), kSize / 2);
    Paint(*Part("Wireless", icon->transform, heft::Vec2(84)), heft::Color(1, 1, 1, 0.92f))
        ->SetSprite(kWirelessSprite);
    heft::GameObject* slash = Part("Slash", icon->transform, {104, 14});
    Paint(*slash, heft::Math::Hex(0xFF4D4D), 7);
    slash->transform.SetLocalEulerAngles(heft::Vec3(0, 0, -45));
    icon->transform.SetLocalScale(heft::Vec3(0.0f)); // hidden until CheckInternet has looked
    icon->AddComponent<CheckInternet>();
    return icon;
}
