// How a screen shows and hides through its BaseUI: fades of 0.5 s or at once, the callbacks on
// every show and hide, the automatic hide counted from the last show, the pop-in and the
// slide, and a hide followed at once by a show that ends shown. A screen made in the test on a
// headless engine with the UI and tween systems, without an audio manager.

#include "game/screens/BaseUI.h"

#include "app/SystemTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Widgets.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

class BaseUITest : public EngineFixture {
protected:
    BaseUITest() {
        SystemSetup systems = SystemSetup::Presentation(false);
        systems.tweens = true;
        InstallSystems(engine(), std::move(systems));
    }

    // A screen root whose fields are set before it wakes, as a scene builder sets them.
    struct Options {
        bool isShow = false;
        bool isAutoHide = false;
        float startAlpha = 1;
        bool withPanel = false;
        bool withSlide = false;
    };
    BaseUI& MakeScreen(const Options& o) {
        GameObject* root = CreateGameObject("UITest");
        root->SetActive(false); // wakes when activated, with its fields in place
        root->AddComponent<RectTransform>()->Stretch();
        fader = root->AddComponent<GroupFader>();
        fader->alpha = o.startAlpha;
        BaseUI* ui = root->AddComponent<BaseUI>();
        ui->isShow = o.isShow;
        ui->isAutoHide = o.isAutoHide;
        ui->eventShow.AddListener([this] { ++shows; });
        ui->eventHide.AddListener([this] { ++hides; });
        if (o.withPanel) {
            panel = Widgets::Object("Panel", root->transform, Vec2(400));
            panel->transform.SetLocalScale(Vec3(2.0f));
            ui->PopupShow = panel;
            ui->curve = Widgets::PopInCurve();
        }
        if (o.withSlide) {
            slide = Widgets::Object("Slide", root->transform, Vec2(400));
            ui->popupSlide = slide;
            ui->fromY = -600;
            ui->toY = 100;
        }
        root->SetActive(true);
        return *ui;
    }
    bool Blocks() const { return fader->blocksRaycasts && fader->interactable; }

    GroupFader* fader = nullptr;
    GameObject* panel = nullptr;
    GameObject* slide = nullptr;
    int shows = 0, hides = 0;
};

TEST_F(BaseUITest, AHiddenScreenFadesOutFromItsOwnOpacityAndShowsAndHidesOnlyByItsFader) {
    BaseUI& ui = MakeScreen({.startAlpha = 0.6f});
    EXPECT_EQ(hides, 1) << "a screen that starts hidden hides as it is made";
    EXPECT_FALSE(Blocks());
    RunFor(0.25);
    EXPECT_GT(fader->alpha, 0.0f);
    EXPECT_LT(fader->alpha, 0.6f);
    RunFor(0.3);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_FALSE(ui.IsShown());

    ui.ShowPopup(false);
    EXPECT_EQ(fader->alpha, 1.0f) << "at once";
    EXPECT_TRUE(Blocks());
    EXPECT_TRUE(ui.IsShown());
    ui.HidePopup(false);
    EXPECT_EQ(fader->alpha, 0.0f);
    ui.ShowPopup(true);
    EXPECT_TRUE(Blocks()) << "takes touches from the start of its fade";
    EXPECT_FALSE(ui.IsShown());
    RunFor(0.25);
    EXPECT_GT(fader->alpha, 0.3f);
    EXPECT_LT(fader->alpha, 1.0f);
    RunFor(0.3);
    EXPECT_TRUE(ui.IsShown());
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(ui.gameObject().activeSelf()) << "never deactivated to hide";

    EXPECT_EQ(engine().Dump()["game"]["screens"]["UITest"], true)
        << "the dump names the screen by its object";
}

TEST_F(BaseUITest, AnAutomaticHideComesTwoSecondsAfterTheLastShow) {
    BaseUI& ui = MakeScreen({.isAutoHide = true});
    RunFor(0.6);
    ui.ShowPopup(true);
    RunFor(1.5);
    ui.ShowPopup(true); // again, 1.5 s into the first wait
    RunFor(1.0);
    EXPECT_TRUE(ui.IsShown()) << "2.5 s after the first show, 1 s after the second";
    EXPECT_EQ(hides, 1);
    RunFor(1.05);
    EXPECT_EQ(hides, 2) << "hidden 2 s after the second show, once";
    EXPECT_FALSE(Blocks());
    RunFor(3);
    EXPECT_EQ(hides, 2);
}

TEST_F(BaseUITest, ThePanelPopsInWithItsCurveAndShrinksAwayWhileTheSlideComesUpOnce) {
    BaseUI& ui = MakeScreen({.isShow = true, .withPanel = true, .withSlide = true});
    EXPECT_EQ(ui.originScalePopup, Vec3(2.0f)) << "the panel's scale when made";
    EXPECT_EQ(panel->transform.LocalScale(), Vec3(0.0f)) << "the show starts the pop-in from nothing";
    auto& slideRect = *slide->GetComponent<RectTransform>();
    EXPECT_EQ(slideRect.anchoredPosition().y, -600.0f);
    float largest = 0;
    for (int frame = 0; frame < 33; ++frame) {
        Step();
        largest = std::max(largest, panel->transform.LocalScale().x);
    }
    EXPECT_GT(largest, 2.1f) << "the curve overshoots";
    EXPECT_NEAR(panel->transform.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(slideRect.anchoredPosition().y, 100.0f, 1e-3f);

    ui.HidePopup(true);
    RunFor(0.25);
    EXPECT_GT(panel->transform.LocalScale().x, 0.0f);
    EXPECT_LT(panel->transform.LocalScale().x, 2.0f);
    RunFor(0.3);
    EXPECT_EQ(panel->transform.LocalScale(), Vec3(0.0f));
    EXPECT_NEAR(slideRect.anchoredPosition().y, 100.0f, 1e-3f) << "a hide leaves the slide where it is";
}

TEST_F(BaseUITest, AShowRightAfterASmoothHideEndsShown) {
    BaseUI& ui = MakeScreen({.isShow = true, .withPanel = true});
    RunFor(0.6);
    ui.HidePopup(true); // a popup closed...
    RunFor(0.1);
    ui.ShowPopup(false); // ...and opened again while it fades out
    RunFor(1);
    EXPECT_TRUE(ui.IsShown());
    EXPECT_NEAR(panel->transform.LocalScale().x, 2.0f, 1e-4f);
}

} // namespace
} // namespace heft::test
