// Tweens of faders, fills, rectangles, graphic colours and materials.

#include "engine/ui/UiTweens.h"

#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/engine/ui/UiTestScene.h"

namespace heft::test {

using UiTweensTest = UiTestScene;

// Five tweens of different properties run side by side for half a second, two of them on the same
// image. The bar and the badge are children of the fader's object, so destroying it takes them
// along.
TEST_F(UiTweensTest, FaderFillPositionAndColourReachTheirEndsAndDieWithTheirObject) {
    GroupFader* fader = Group("Screen");
    GameObject* bar = Control("Bar", {540, 300}, {600, 60}, &fader->gameObject());
    GameObject* badge = Control("Badge", {100, 100}, {60, 60}, &fader->gameObject());
    auto* image = bar->GetComponent<Image>();
    image->type = ImageType::Filled;
    Tweens::Fade(*fader, 0.0f, 0.5f);
    Tweens::Fill(*image, 0.25f, 0.5f);
    Tweens::AnchorPosY(*bar->GetComponent<RectTransform>(), 500.0f, 0.5f);
    Tweens::AnchorPos(*badge->GetComponent<RectTransform>(), {200, 400}, 0.5f);
    Tweens::ColorTo(*image, Color(1, 0, 0, 1), 0.5f);
    // Halfway through, the alpha must lie strictly between its ends, which rules out a jump at the
    // start or the finish.
    RunFor(0.25);
    EXPECT_GT(fader->alpha, 0.0f);
    EXPECT_LT(fader->alpha, 1.0f);
    // At 0.75 s the tweens are past their end. The exact comparisons need the final value itself,
    // not one a rounding step away.
    RunFor(0.5);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->anchoredPosition(), Vec2(540, 500)) << "x stays";
    EXPECT_EQ(badge->GetComponent<RectTransform>()->anchoredPosition(), Vec2(200, 400));
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));

    // This fade needs a full second, so it is still running when its object is destroyed.
    Tweens::Fade(*fader, 1.0f, 1.0f);
    Destroy(&fader->gameObject());
    Step(3); // the tween ended with its object instead of touching freed memory
    EXPECT_FALSE(Tweens::IsTweening(engine(), fader));
}

// Tweening through a renderer gives that renderer a material of its own, so the other user of the
// shared one stays white.
TEST_F(UiTweensTest, RendererColourTweenChangesOnlyThatObjectsMaterial) {
    auto shared = std::make_shared<Material>();
    auto* a = CreateGameObject("A")->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    auto* b = CreateGameObject("B")->AddComponent<MeshRenderer>(Primitives::Box(), shared);
    Tweens::ColorTo(*a, Color(1, 0, 0, 1), 0.2f);
    RunFor(0.3);
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(b->activeMaterial()->color, Color(1.0f));
    // Tweening the shared material itself reaches b, which still uses it, but no longer a.
    Tweens::ColorTo(engine(), *shared, Color(0, 0, 1, 1), 0.2f);
    RunFor(0.3);
    EXPECT_EQ(b->activeMaterial()->color, Color(0, 0, 1, 1));
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
}

} // namespace heft::test
