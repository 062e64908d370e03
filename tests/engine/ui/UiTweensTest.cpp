// Tweens of faders, fills, rectangles, graphic colours and materials.

#include "engine/ui/UiTweens.h"

#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/ui/UiTestScene.h"

namespace heft::test {

class UiTweensTest : public UiTestScene {
protected:
    UiTweensTest() { engine().AddSystem<TweenManager>(); }
};

TEST_F(UiTweensTest, FaderFillPositionAndColourReachTheirEndsAndDieWithTheirObject) {
    GroupFader* fader = Group("Screen");
    GameObject* bar = Control("Bar", {540, 300}, {600, 60}, &fader->gameObject());
    auto* image = bar->GetComponent<Image>();
    image->type = ImageType::Filled;
    ui_tweens::Fade(*fader, 0.0f, 0.5f);
    ui_tweens::Fill(*image, 0.25f, 0.5f);
    ui_tweens::AnchorPosY(*bar->GetComponent<RectTransform>(), 500.0f, 0.5f);
    ui_tweens::ColorTo(*image, Color(1, 0, 0, 1), 0.5f);
    RunFor(0.25);
    EXPECT_GT(fader->alpha, 0.0f);
    EXPECT_LT(fader->alpha, 1.0f);
    RunFor(0.5);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->anchoredPosition().y, 500.0f);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));

    ui_tweens::Fade(*fader, 1.0f, 1.0f);
    Destroy(&fader->gameObject());
    Step(3); // the tween ended with its object instead of touching freed memory
    EXPECT_FALSE(Tweens::IsTweening(fader));
}

TEST_F(UiTweensTest, RendererColourTweenChangesOnlyThatObjectsMaterial) {
    auto shared = std::make_shared<Material>();
    auto* a = CreateGameObject("A")->AddComponent<MeshRenderer>(primitives::Box(), shared);
    auto* b = CreateGameObject("B")->AddComponent<MeshRenderer>(primitives::Box(), shared);
    material_tweens::ColorTo(*a, Color(1, 0, 0, 1), 0.2f);
    RunFor(0.3);
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(b->activeMaterial()->color, Color(1.0f));
    material_tweens::ColorTo(*shared, Color(0, 0, 1, 1), 0.2f);
    RunFor(0.3);
    EXPECT_EQ(b->activeMaterial()->color, Color(0, 0, 1, 1));
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
}

} // namespace heft::test
