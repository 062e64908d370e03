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
constexpr Vec2 kHill{2600, 1400}; // a wide rounded hump, most of it below the screen
} // namespace

void BuildUILoading(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UILoading", true);
    GameObject& root = screen->gameObject();
    heft::Image* sky = Widgets::Picture(root, nullptr, ScreenPalette::kSkyBottom, true); // takes every touch
    sky->gradient = true;
    sky->colorTop = ScreenPalette::kSkyTop;

    GameObject* hill = Widgets::Object("Hill", root.transform);
    Widgets::Rect(*hill).Anchor(Vec2(0.5f, 0.0f), kHill, Vec2(0, -kHill.y * 0.78f));
    heft::Image* grass = Widgets::Picture(*hill, nullptr, ScreenPalette::kGrass);
    grass->gradient = true;
    grass->colorTop = ScreenPalette::kGrassTop;
    grass->cornerRadius = kHill.y / 2;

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
