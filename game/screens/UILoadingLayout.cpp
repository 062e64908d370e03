// The loading screen: the park's sky with a hill of grass, the game's name under a dumbbell as
// a big logo that pulses, and a thick rounded progress bar with the percentage. It starts
// shown, so the window is never blank before the first load, and takes every touch.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UILoading.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {
constexpr Vec2 kBar{800, 92};   // the progress bar's track
constexpr float kBarInset = 12; // between the track's edge and its fill
constexpr float kBarY = -430;   // canvas units from the centre
constexpr float kLogoY = 260;
constexpr float kTitleSize = 240;
constexpr Vec2 kDumbbell{560, 280};

// Two rounded hills of grass, most of each below the bottom edge: the far one lighter.
struct Hill {
    const char* name;
    Vec2 size, position; // position: of its top edge's middle from the screen's bottom centre
    Color top, bottom;
};

// A cloud of three white puffs, `width` wide, centred at `at` (from the screen's centre).
void Cloud(heft::Transform& parent, const Vec2& at, float width) {
    GameObject* cloud = Widgets::Object("Cloud", parent, Vec2(width, width * 0.5f));
    Widgets::Rect(*cloud).SetAnchoredPosition(at);
    const struct {
        Vec2 centre; // in cloud widths
        float size;
    } puffs[] = {{{-0.25f, -0.05f}, 0.42f}, {{0.02f, 0.06f}, 0.55f}, {{0.28f, -0.06f}, 0.38f}};
    for (const auto& puff : puffs) {
        GameObject* p = Widgets::Object("Puff", cloud->transform, Vec2(puff.size * width));
        Widgets::Rect(*p).SetAnchoredPosition(puff.centre * width);
        Widgets::Picture(*p, "circle", Color(1, 1, 1, 0.9f));
    }
}

} // namespace

void BuildUILoading(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UILoading", true);
    GameObject& root = screen->gameObject();
    heft::Image* sky = Widgets::Picture(root, nullptr, ScreenPalette::kSkyBottom, true); // takes every touch
    sky->gradient = true;
    sky->colorTop = ScreenPalette::kSkyTop;

    Cloud(root.transform, Vec2(-330, 780), 360);
    Cloud(root.transform, Vec2(360, 640), 300);
    Cloud(root.transform, Vec2(-120, -160), 240);
    const Hill hills[] = {
        {"FarHill", {1500, 1000}, {-330, 470}, heft::Math::Hex(0xB4E889), ScreenPalette::kGrassTop},
        {"NearHill", {1800, 1000}, {420, 340}, ScreenPalette::kGrassTop, ScreenPalette::kGrass},
    };
    for (const Hill& h : hills) {
        GameObject* hill = Widgets::Object(h.name, root.transform);
        Widgets::Rect(*hill).Anchor(Vec2(0.5f, 0.0f), h.size, h.position - Vec2(0, h.size.y));
        heft::Image* grass = Widgets::Picture(*hill, nullptr, h.bottom);
        grass->gradient = true;
        grass->colorTop = h.top;
        grass->cornerRadius = h.size.y / 2;
    }

    GameObject* glow = Widgets::Object("Glow", root.transform, Vec2(1100));
    Widgets::Rect(*glow).SetAnchoredPosition(Vec2(0, kLogoY + 40));
    Widgets::Picture(*glow, "dot", Color(1, 1, 1, 0.55f));

    GameObject* logo = Widgets::Object("Logo", root.transform, Vec2(900, 600));
    Widgets::Rect(*logo).SetAnchoredPosition(Vec2(0, kLogoY));
    GameObject* dumbbell = Widgets::Object("Dumbbell", logo->transform, kDumbbell);
    Widgets::Rect(*dumbbell).SetAnchoredPosition(Vec2(0, 150));
    Widgets::Picture(*dumbbell, "dumbbell", ScreenPalette::kWhite);
    GameObject* title = Widgets::Object("Title", logo->transform, Vec2(900, kTitleSize * 1.2f));
    Widgets::Rect(*title).SetAnchoredPosition(Vec2(0, -90));
    heft::Label* name = Widgets::OutlinedText(*title, "HEFT", kTitleSize, heft::Math::Hex(0xFFD23F));
    name->characterSpacing = 6;

    GameObject* track = Widgets::Object("Bar", root.transform, kBar);
    Widgets::Rect(*track).SetAnchoredPosition(Vec2(0, kBarY));
    heft::Image* trackImage = Widgets::Picture(*track, nullptr, ScreenPalette::kPill);
    trackImage->cornerRadius = kBar.y / 2;
    trackImage->outlineWidth = 7;
    trackImage->outlineColor = ScreenPalette::kWhite;
    GameObject* fill = Widgets::Filling("Fill", track->transform);
    Widgets::Rect(*fill).sizeDelta = Vec2(-2 * kBarInset);
    heft::Image* fillImage = Widgets::Picture(*fill, nullptr, ScreenPalette::kGreen.base);
    fillImage->gradient = true;
    fillImage->colorTop = ScreenPalette::kGreen.light;
    fillImage->cornerRadius = (kBar.y - 2 * kBarInset) / 2;
    fillImage->type = heft::ImageType::Filled;
    fillImage->fillMethod = heft::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    heft::Label* percent = Widgets::OutlinedText(*Widgets::Filling("Progress", track->transform), "0%", 56);

    GameObject* hint = Widgets::Object("Hint", root.transform, Vec2(800, 60));
    Widgets::Rect(*hint).SetAnchoredPosition(Vec2(0, kBarY - 100));
    Widgets::OutlinedText(*hint, "LOADING...", 40, ScreenPalette::kWhite, ScreenPalette::kInk);

    auto* loading = root.AddComponent<UILoading>();
    loading->logo = &logo->transform;
    loading->txtProgress = percent;
    loading->imgFill = fillImage;
}
