// The UI animation behaviours on a headless canvas: press feedback, idle loops and their
// timers, press-and-hold, stamps, slides, colour pulses, bumps, billboards, camera shake, the
// canvas-ratio rule and the frame-rate read-out.

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/AnimButton.h"
#include "game/effects/AnimMoveLoop.h"
#include "game/effects/AnimNoti.h"
#include "game/effects/AnimScaleLoop.h"
#include "game/effects/AnimUIMove.h"
#include "game/effects/BendText.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CanvasReferenceScaler.h"
#include "game/effects/CheckPressAndHold.h"
#include "game/effects/ColorTextLoop.h"
#include "game/effects/CustomAnimAppear.h"
#include "game/effects/IconScale.h"
#include "game/effects/RotateToCamera.h"
#include "game/effects/SC_FPSCounter.h"
#include "tests/engine/ui/UiTestScene.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace heft::test {
namespace {

// Exercises the small UI and camera behaviours one at a time, mostly by comparing a transform,
// colour or event count before and after a known stretch of stepped time. A test builds an object,
// adds the behaviour, sets its fields and then drives it with queued touches, enable switches or
// direct calls. Behaviours that start on enabling are configured while their object is inactive,
// so that the first run already uses the test's values. Several tests also read the engine's timer
// count, which covers the whole engine, so leftovers from another object would show up there.
class UiAnimationTest : public UiTestScene {
protected:
    float ScaleX(const GameObject& o) const { return o.transform.LocalScale().x; }
    // Runs frames for `seconds` and returns the scale's smallest and largest x on the way.
    Vec2 ScaleRange(const GameObject& o, double seconds) {
        // Both ends start at the scale before the first frame, so a change applied just before the
        // call is part of the range even if it fades on the next frame.
        Vec2 range(ScaleX(o));
        const double end = Time::GameTime() + seconds;
        while (Time::GameTime() < end) {
            Step();
            range = Vec2(std::min(range.x, ScaleX(o)), std::max(range.y, ScaleX(o)));
        }
        return range;
    }
};

TEST_F(UiAnimationTest, AnimButtonDipsOnEachClickAndAlwaysEndsOnItsStoredScale) {
    GameObject* button = Control("Play", {540, 600}, {300, 150});
    // A resting scale other than 1 tells a return to the stored scale apart from a reset to 1.
    button->transform.SetLocalScale(Vec3(2.0f));
    button->AddComponent<AnimButton>();
    Step();
    Tap({540, 600});
    Step();
    EXPECT_LT(ScaleX(*button), 2.0f);
    // The dip is a factor on the stored scale, so the floor is 2 times kPressedScale, less a
    // little for rounding.
    EXPECT_GE(ScaleX(*button), 2.0f * AnimButton::kPressedScale - 1e-4f);
    // Clicks while it is still shrinking or growing back start again from where it is.
    for (int i = 0; i < 4; ++i) {
        Tap({540, 600});
        Step(2);
    }
    RunFor(0.5);
    // If a restarted dip took the half-shrunk scale as its new rest, the four quick taps would
    // leave the button smaller than 2.
    EXPECT_FLOAT_EQ(ScaleX(*button), 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(engine(), &button->transform));
}

// Both idle loops tick on a period drawn when their cycle starts; disabling ends the timer, and
// enabling again starts a cycle with a new draw (the object left where its tweens put it).
struct IdleLoopCase {
    const char* name;
    float minPeriod, maxPeriod;
    // The two callbacks let one test body serve both components: one adds the behaviour, the other
    // reads the single number its tweens change.
    std::function<void(GameObject&)> add;
    std::function<float(const GameObject&)> motion; // changes while a tick's tweens run
};

TEST_F(UiAnimationTest, IdleLoopsStopTickingWhenDisabledAndDrawANewPeriodWhenEnabledAgain) {
    const IdleLoopCase cases[] = {
        {"AnimScaleLoop", AnimScaleLoop::kMinPeriod, AnimScaleLoop::kMaxPeriod,
         [](GameObject& o) { o.AddComponent<AnimScaleLoop>(); },
         [](const GameObject& o) { return o.transform.LocalScale().x; }},
        {"AnimNoti", AnimNoti::kMinPeriod, AnimNoti::kMaxPeriod,
         [](GameObject& o) { o.AddComponent<AnimNoti>(); },
         [](const GameObject& o) { return o.transform.LocalPosition().y; }},
    };
    for (const IdleLoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* icon = Control(c.name, {300, 1500}, {100, 100});
        c.add(*icon);
        // The first movement of a cycle: when the first tick's tweens show.
        const auto firstMotion = [&](double within) {
            // Rest is sampled on each call, because after a disable the tweens may have left the
            // object away from its first place.
            const float rest = c.motion(*icon);
            const double start = Time::GameTime();
            while (Time::GameTime() - start < within) {
                Step();
                if (std::abs(c.motion(*icon) - rest) > 1e-4f) return Time::GameTime() - start;
            }
            // No movement in time gives -1, which the lower-bound check on the result rejects.
            return -1.0;
        };
        // AnimNoti waits up to 0.7 s more after its tick before it hops.
        const double slack = c.maxPeriod == AnimNoti::kMaxPeriod ? AnimNoti::kMaxDelay + 0.1 : 0.1;
        const double first = firstMotion(c.maxPeriod + slack);
        EXPECT_GE(first, c.minPeriod);
        EXPECT_LE(first, c.maxPeriod + slack);
        RunFor(1.5); // the tick's tweens have ended
        const std::size_t timers = engine().scheduler.TimerCount();
        // The loop keeps one timer between ticks; a second would mean that ticks pile up.
        EXPECT_EQ(timers, 1u);

        icon->SetActive(false);
        Step();
        EXPECT_EQ(engine().scheduler.TimerCount(), 0u);
        icon->SetActive(true);
        Step();
        EXPECT_EQ(engine().scheduler.TimerCount(), 1u);
        const double again = firstMotion(c.maxPeriod + slack);
        // The new cycle began at SetActive, one frame before firstMotion started its clock. The
        // measured wait can therefore be about 0.017 s shorter than the period, and 0.05 allows
        // for that.
        EXPECT_GE(again, c.minPeriod - 0.05);
        EXPECT_LE(again, c.maxPeriod + slack);
        // The icon has to be gone before the next case, whose timer count would otherwise include
        // this one's.
        Destroy(icon);
        RunFor(1.0);
    }
}

TEST_F(UiAnimationTest, AnimNotiHopsFromItsRestingPlaceAndReturnsThereAcrossEnableCycles) {
    GameObject* badge = Control("Badge", {800, 1700}, {80, 80});
    badge->AddComponent<AnimNoti>();
    Step();
    const Vec3 rest = badge->transform.LocalPosition();
    float highest = rest.y;
    // The run outlasts the longest period by 2 s, which leaves room for the delay and the hop. The
    // height is sampled every frame because the peak is passed in between.
    for (double t = 0; t < AnimNoti::kMaxPeriod + 2.0; t += kFrame) {
        Step();
        highest = std::max(highest, badge->transform.LocalPosition().y);
    }
    // The top of the hop can fall between two frames, hence the loose tolerance.
    EXPECT_NEAR(highest, rest.y + AnimNoti::kHop, 0.05f);
    EXPECT_NEAR(glm::length(badge->transform.LocalPosition() - rest), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::angle(badge->transform.LocalRotation()), 0.0f, 1e-3f);

    // Moved away while off: enabling puts it back where it rested first.
    badge->SetActive(false);
    badge->transform.SetLocalPosition(rest + Vec3(30, 0, 0));
    badge->SetActive(true);
    // No frame has run since SetActive, so the resting place is restored during enabling itself.
    EXPECT_NEAR(glm::length(badge->transform.LocalPosition() - rest), 0.0f, 1e-4f);
}

TEST_F(UiAnimationTest, PressAndHoldFiresEveryTenthOfASecondAndStopsOnExitOrWhenDisabled) {
    GameObject* plus = Control("Plus", {540, 960}, {200, 200});
    auto* hold = plus->AddComponent<CheckPressAndHold>();
    int fired = 0;
    hold->eventHoldAndPress.AddListener([&fired] { ++fired; });
    Step();
    input().QueueDown(Vec2(540, 960));
    // The queued press is delivered in this frame, and the hold time counts from here.
    Step();
    RunFor(0.09);
    EXPECT_EQ(fired, 0); // the first comes 0.1 s after the finger came on
    RunFor(0.52);
    // 0.09 + 0.52 = 0.61 s of holding, so the ticks at 0.1, 0.2 and so on up to 0.6 have fired.
    EXPECT_EQ(fired, 6);
    input().QueueMove(Vec2(100, 100)); // slid off: stops
    Step();
    RunFor(0.5);
    EXPECT_EQ(fired, 6);
    // The finger is lifted outside the button so that the next QueueDown is a fresh press.
    input().QueueUp(Vec2(100, 100));
    Step();

    input().QueueDown(Vec2(540, 960));
    Step();
    RunFor(0.25);
    // A new press starts a new count: ticks at 0.1 and 0.2 s add two to the earlier six.
    EXPECT_EQ(fired, 8);
    hold->SetEnabled(false); // no exit comes, yet it stops
    RunFor(0.5);
    EXPECT_EQ(fired, 8);
    // The finger is still down here, so the repeat timer has to be ended by the disable alone.
    EXPECT_EQ(engine().scheduler.TimerCount(), 0u);
}

TEST_F(UiAnimationTest, AStampLandsFromItsMaximumAlongItsCurveAndItsButtonWaitsForIt) {
    GameObject* claim = Control("Claim", {540, 500}, {420, 150});
    int clicks = 0;
    auto* button = claim->AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The stamp starts on enabling, so its fields are filled in while the object is off.
    claim->SetActive(false);
    auto* stamp = claim->AddComponent<CustomAnimAppear>();
    stamp->isStamp = true;
    stamp->ScaleMax = 3;
    stamp->timeScale = 0.3f;
    claim->SetActive(true);
    // Read without a frame in between: both the large scale and the locked button are in place as
    // soon as the object shows.
    EXPECT_FLOAT_EQ(ScaleX(*claim), 3.0f);
    EXPECT_FALSE(button->interactable);
    Tap({540, 500});
    EXPECT_EQ(clicks, 0);
    // Just past the 0.3 s stamp, so the scale has landed and the button is released.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(ScaleX(*claim), 1.0f);
    EXPECT_TRUE(button->interactable);
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);

    // Shown again before it landed: the new stamp alone gives the button back.
    claim->SetActive(false);
    claim->SetActive(true);
    Step(3);
    claim->SetActive(false);
    claim->SetActive(true);
    RunFor(0.2);
    // Counted from the last showing, 0.2 s is short of the 0.3 s stamp, while the next check at
    // 0.35 s is past it.
    EXPECT_FALSE(button->interactable);
    RunFor(0.15);
    EXPECT_TRUE(button->interactable);
}

TEST_F(UiAnimationTest, APanelSlidesInOnEnableWithItsEventsAndOutOnClose) {
    GameObject* panel = Control("Panel", {540, 960}, {600, 400});
    // Kept off until the positions and listeners are set, because enabling starts the slide and
    // fires the start event at once.
    panel->SetActive(false);
    auto* slide = panel->AddComponent<AnimUIMove>();
    slide->posFrom = {540, -300};
    slide->posTo = {540, 700};
    slide->timeMove = 0.4f;
    std::vector<std::string> events;
    slide->startAnim.AddListener([&events] { events.push_back("start"); });
    slide->completeAnim.AddListener([&events] { events.push_back("complete"); });
    auto* rect = panel->GetComponent<RectTransform>();
    panel->SetActive(true);
    // No frame has run yet: the event and the jump to posFrom both happen inside SetActive.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f);
    RunFor(0.45);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 700.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));

    // Close runs the same path backwards, from posTo to posFrom, and Open runs it forwards without
    // another enable.
    slide->Close();
    RunFor(0.45);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f);
    slide->Open();
    RunFor(0.45);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 700.0f);
    EXPECT_EQ(events.size(), 2u); // Open and Close fire nothing
}

TEST_F(UiAnimationTest, ALoopingSlidePausesAtItsEndAndStopsWhenDisabled) {
    GameObject* hand = Control("Hand", {200, 800}, {100, 100});
    hand->SetActive(false);
    auto* loop = hand->AddComponent<AnimMoveLoop>();
    loop->posTo = {600, 800};
    loop->timeMove = 0.5f;
    loop->timeDelay = 0.5f;
    // Linear easing makes half the time half the distance, which the expected 400 relies on.
    loop->ease = Ease::Linear;
    hand->SetActive(true);
    auto* rect = hand->GetComponent<RectTransform>();
    RunFor(0.25);
    // Halfway from 200 to 600 is 400. One frame moves the hand about 13 units (400 units in 30
    // frames), so 15 allows for one frame of offset.
    EXPECT_NEAR(rect->anchoredPosition().x, 400.0f, 15.0f);
    RunFor(0.5); // in the pause at its end
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 600.0f);
    // The clock is now at 1.25 s: 0.5 s of slide, 0.5 s of pause and 0.25 s into the second slide,
    // so the hand is halfway again.
    RunFor(0.5); // restarted from where it stood when enabled
    EXPECT_NEAR(rect->anchoredPosition().x, 400.0f, 15.0f);
    hand->SetActive(false);
    const float stopped = rect->anchoredPosition().x;
    hand->SetActive(true);
    // Switching on and off within one frame must not leave a slide running behind the disabled
    // object.
    hand->SetActive(false);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, stopped);
}

TEST_F(UiAnimationTest, ColourPulseYoyosBetweenItsColoursUntilDisabled) {
    GameObject* o = CreateGameObject("Title", &canvasObject->transform);
    o->AddComponent<RectTransform>();
    auto* label = o->AddComponent<Label>();
    label->text = "MAX";
    auto* pulse = o->AddComponent<ColorTextLoop>();
    pulse->colorStart = Color(1, 0, 0, 1);
    pulse->colorEnd = Color(0, 0, 1, 1);
    // Disabled then enabled: the pulse starts over from colorStart.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));
    RunFor(0.5);
    // One way takes 0.5 s and z is the blue channel, so the label is now at colorEnd. At 0.75 s
    // red is half back, and at 1.0 s it is full again.
    EXPECT_NEAR(label->color.z, 1.0f, 0.05f);
    RunFor(0.25);
    EXPECT_NEAR(label->color.x, 0.5f, 0.1f); // on the way back
    RunFor(0.25);
    EXPECT_NEAR(label->color.x, 1.0f, 0.05f);
    o->SetActive(false);
    // Disabling freezes the colour where it is; it is not put back to colorStart.
    const Color held = label->color;
    RunFor(0.3);
    EXPECT_EQ(label->color, held);
}

TEST_F(UiAnimationTest, IconScaleBumpsAtOnceAndSettlesInAFifthOfASecond) {
    GameObject* coin = Control("CoinIcon", {100, 1800}, {80, 80});
    // Starting at 0.5 shows that the bump multiplies the icon's own scale and that it settles back
    // there, not at 1.
    coin->transform.SetLocalScale(Vec3(0.5f));
    auto* icon = coin->AddComponent<IconScale>();
    Step();
    icon->Scale();
    const Vec2 range = ScaleRange(*coin, 0.05);
    EXPECT_GT(range.y, 0.5f * 1.05f); // up at once, then on the way back
    EXPECT_LE(range.y, 0.5f * IconScale::kBump + 1e-4f);
    // With the 0.05 s already sampled, this goes past the whole return time, so the final scale
    // can be compared exactly.
    RunFor(IconScale::kBackTime);
    EXPECT_FLOAT_EQ(ScaleX(*coin), 0.5f);
}

TEST_F(UiAnimationTest, BillboardTurnsTowardsTheCameraAndAddsItsOffset) {
    GameObject* cam = CreateGameObject("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform.SetEulerAngles(Vec3(40, 0, 0));
    GameObject* sign = CreateGameObject("Sign");
    sign->AddComponent<RotateToCamera>();
    Step();
    // The inverse of the camera's rotation times the sign's is the turn between the two, so the
    // angle is 0 when both face the same way.
    const float first = glm::angle(glm::inverse(cam->transform.Rotation()) * sign->transform.Rotation());
    RunFor(1.0);
    const float later = glm::angle(glm::inverse(cam->transform.Rotation()) * sign->transform.Rotation());
    EXPECT_LT(later, first);
    // The turn is gradual: a full second brings it within half a degree, which a single frame need
    // not do.
    EXPECT_LT(later * Math::kRad2Deg, 0.5f);

    sign->GetComponent<RotateToCamera>()->offset = Vec3(0, 0, 20);
    RunFor(1.0);
    // It settles where the pull towards the camera balances the offset added each frame.
    const float turned = glm::angle(glm::inverse(cam->transform.Rotation()) * sign->transform.Rotation());
    EXPECT_GT(turned * Math::kRad2Deg, 20.0f);
}

TEST_F(UiAnimationTest, CameraShakeTurnsTheNoiseOnForItsTime) {
    GameObject* rig = CreateGameObject("Follow Camera");
    auto* cam = rig->AddComponent<VirtualCamera>();
    auto* shake = rig->AddComponent<CameraShake>();
    shake->Shake(0.5f);
    // The checks fall at about 0.03, 0.43 and 0.58 s, so the last two lie on either side of the
    // 0.5 s shake.
    Step(2);
    EXPECT_EQ(cam->noise.amplitudeGain, 1.0f);
    RunFor(0.4);
    EXPECT_EQ(cam->noise.amplitudeGain, 1.0f);
    RunFor(0.15);
    EXPECT_EQ(cam->noise.amplitudeGain, 0.0f);
}

TEST_F(UiAnimationTest, BentTextSitsOnItsArcAndAnUnchangedOneDoesNoWork) {
    GameObject* o = CreateGameObject("Banner", &canvasObject->transform);
    o->AddComponent<RectTransform>()->sizeDelta = {800, 120};
    auto* label = o->AddComponent<Label>();
    label->text = "WELL DONE";
    label->fontSize = 80;
    label->wordWrap = false;
    o->SetActive(false);
    auto* bend = o->AddComponent<BendText>();
    bend->radius = 400;
    bend->spread = 90;
    o->SetActive(true);
    Step();
    // Where each character stands flat, as a share of the text area (left edge 0, right 1).
    std::vector<float> shares, heights;
    // Switching the bend off gives the same text laid out flat, from which the expected place of
    // each character is taken.
    bend->SetEnabled(false);
    const Rect area = label->layoutRect();
    for (const CharInfo& c : label->characters())
        if (c.isVisible) {
            // Vertices 0 and 2 are opposite corners, so their mean is the character's middle. In
            // an area 800 wide, a middle 200 from the left edge gives a share of 0.25.
            shares.push_back(((c.vertices[0].x + c.vertices[2].x) / 2 - area.min.x) / area.size().x);
            heights.push_back(c.vertices[1].y);
        }
    bend->SetEnabled(true);
    Step();
    std::size_t k = 0;
    for (const CharInfo& c : label->characters()) {
        // A skipped character must not advance k, because the two lists hold entries for visible
        // characters only.
        if (!c.isVisible) continue;
        const Vec3 arc = bend->CalcPositionFromCircle(shares[k]);
        const Vec3 middle = (c.vertices[0] + c.vertices[2]) * 0.5f;
        EXPECT_NEAR(middle.x, arc.x, 0.5f) << "character " << k;
        EXPECT_NEAR(middle.z, arc.z, 0.5f);
        EXPECT_NEAR(c.vertices[1].y, heights[k], 0.5f); // heights are kept
        ++k;
    }
    EXPECT_GT(label->characters().front().vertices[0].z, 20.0f); // the ends curve away
    EXPECT_GT(bend->maxY(), bend->minY());

    // The layout count stands for work done: ten frames with nothing changed must not raise it.
    const std::uint32_t layouts = label->LayoutCount();
    const Vec3 corner = label->characters().front().vertices[0];
    Step(10);
    EXPECT_EQ(label->LayoutCount(), layouts);
    EXPECT_EQ(label->characters().front().vertices[0], corner);

    bend->flip = true; // a change is applied on the next frame
    Step();
    EXPECT_GT(label->LayoutCount(), layouts);
    EXPECT_LT(label->characters().front().vertices[0].z, -20.0f);
    label->text = "WELL DONE!"; // so is new text
    Step();
    // A plain new layout would be flat, with z at 0, so a depth below -20 shows that the bend was
    // applied again to the new text.
    EXPECT_LT(label->characters().front().vertices[0].z, -20.0f);

    bend->SetEnabled(false);
    // No frame runs after the disable, yet the characters already read as flat.
    for (const CharInfo& c : label->characters())
        EXPECT_EQ(c.vertices[0].z, 0.0f);
}

struct ScreenCase {
    int width, height;
    // The reference and match are the expected results; a match of 0 follows the width and 1 the
    // height.
    Vec2 reference;
    float match;
};

TEST_F(UiAnimationTest, TallScreensStretchTheReferenceAndWideOnesMatchTheHeight) {
    // The dividing line is a height of 16/9 of the width. At 1170 x 2532 the ratio is about 2.16,
    // so the reference height becomes 1080 * 2532 / 1170, about 2337. At 1536 x 2048 it is 1.33,
    // so the reference stays and the match turns to 1.
    const ScreenCase cases[] = {
        {1080, 1920, {1080, 1920}, 0}, // exactly 16:9 (1.7777...): stretched, which changes nothing
        {1170, 2532, {1080, 1080.0f * 2532 / 1170}, 0}, // a tall phone: more canvas above and below
        {1536, 2048, {1080, 1920}, 1},                  // 4:3: the height fits
        {1920, 1080, {1080, 1920}, 1},                  // a window lying on its side
    };
    GameObject* root = CreateGameObject("ScreenCanvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    auto* fit = root->AddComponent<CanvasReferenceScaler>();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Reset for each case, so that a 1 left by the previous screen cannot pass for this one's
        // result.
        scaler->matchWidthOrHeight = 0;
        engine().screen = Screen{c.width, c.height};
        Step();
        EXPECT_NEAR(fit->GetScreenReferenceResolution().x, c.reference.x, 0.01f);
        EXPECT_NEAR(fit->GetScreenReferenceResolution().y, c.reference.y, 0.01f);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    }
}

TEST_F(UiAnimationTest, FrameRateReadOutShowsTwoDecimalsAndSurvivesAPause) {
    GameObject* o = CreateGameObject("FPS", &canvasObject->transform);
    o->AddComponent<RectTransform>();
    auto* label = o->AddComponent<Label>();
    auto* counter = o->AddComponent<SC_FPSCounter>();
    RunFor(0.6);
    EXPECT_EQ(label->text, "60.00FPS");
    EXPECT_FLOAT_EQ(o->GetComponent<RectTransform>()->sizeDelta.x, 100.0f);
    // At time scale 0 frames go by without scaled time passing, which a rate of frames over time
    // has to survive. The read-out must be back at 60 within 0.6 s of resuming.
    Time::SetTimeScale(0);
    RunFor(1.0);
    Time::SetTimeScale(1);
    RunFor(0.6);
    EXPECT_EQ(label->text, "60.00FPS");
    EXPECT_FLOAT_EQ(counter->fps, 60.0f);
}

} // namespace
} // namespace heft::test
