// Hit testing, clicks and pointer callbacks of the UI event system, and a pressed button's sinking face.

#include "engine/ui/PressDepth.h"
#include "tests/engine/ui/UiTestScene.h"

#include <string>
#include <vector>

namespace heft::test {

class EventSystemTest : public UiTestScene {};

TEST_F(EventSystemTest, ClickGoesToTheTopmostInteractableControlAndSkipsHiddenFaders) {
    int lower = 0, upper = 0, hidden = 0;
    // The buttons are 200 wide, so this one covers x from 440 to 640 and the next from 460 to 660.
    // A tap at 545 hits both, and one at 445 the lower one alone.
    ButtonAt("Lower", {540, 960}, lower);
    ButtonAt("Upper", {560, 960}, upper); // drawn later: on top where they overlap
    GroupFader* popup = Group("Popup");
    ButtonAt("Hidden", {540, 960}, hidden, &popup->gameObject());
    popup->alpha = 0;
    popup->blocksRaycasts = false;
    Step();

    Tap({545, 960});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(hidden, 0);
    Tap({445, 960}); // only the lower one is there
    EXPECT_EQ(lower, 1);

    // The popup's button was created last, so once shown it lies above both others at this point.
    popup->alpha = 1; // shown: now it takes the tap
    popup->blocksRaycasts = true;
    Tap({545, 960});
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(upper, 1);
}

TEST_F(EventSystemTest, FadedOutGroupBlocksNothingEvenWhenItStillAsksToBlock) {
    int clicks = 0;
    ButtonAt("Play", {540, 500}, clicks);
    GroupFader* overlay = Group("Overlay");
    // The backdrop covers the whole canvas and is created after the button, so it lies on top of
    // it everywhere.
    Control("Backdrop", {540, 960}, {1080, 1920}, &overlay->gameObject());
    overlay->alpha = 0;
    Step();
    input().QueueDown(Vec2(540, 500));
    Step();
    // This is true because of the button: the faded backdrop above it is passed over. The later
    // press at (900, 1500), away from the button, shows that the backdrop alone does not count.
    EXPECT_TRUE(ui().IsPointerOverControl());
    input().QueueUp(Vec2(540, 500));
    Step();
    EXPECT_EQ(clicks, 1);
    input().QueueDown(Vec2(900, 1500)); // nothing there but the faded backdrop
    Step();
    EXPECT_FALSE(ui().IsPointerOverControl());
    input().QueueUp(Vec2(900, 1500));
    Step();

    overlay->alpha = 0.5f; // visible: the backdrop swallows the tap
    // The point is the one that clicked before, so the visible backdrop is the sole difference.
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsSwallowTapsWithoutClicking) {
    int clicks = 0;
    GroupFader* group = Group("Hud");
    Button* button = ButtonAt("Buy", {300, 300}, clicks, &group->gameObject());
    group->interactable = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    // The group's switch reaches the buttons inside it: the button's own flag is still on, yet it
    // reports itself as not interactable and takes the disabled tint.
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->targetGraphic->tint(), button->disabledColor);

    group->interactable = true;
    // Now the other way round, with the group on and the button off. Both have to be on for a
    // click.
    button->interactable = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->targetGraphic->tint(), button->normalColor);
}

TEST_F(EventSystemTest, ClickNeedsTheFingerToLiftOverTheControlItWentDownOn) {
    int clicks = 0;
    ButtonAt("Ok", {300, 300}, clicks);
    Step();
    input().QueueDown(Vec2(300, 300));
    Step();
    input().QueueMove(Vec2(800, 800));
    // The move and the lift arrive in the same frame, so the lift has to be judged by its own
    // position and not by where the finger was a frame ago.
    input().QueueUp(Vec2(800, 800));
    Step();
    EXPECT_EQ(clicks, 0);
}

namespace {
// Records the pointer callbacks it gets.
class PointerProbe : public Behaviour, public PointerHandler {
public:
    // Belongs to the test. It has to be set before the first pointer event, because the callbacks
    // use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEvent&) override { log->push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back("exit"); }
    void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back("click"); }
};
} // namespace

TEST_F(EventSystemTest, BehavioursOnAParentGetEnterExitAndClickFromTheirChildren) {
    std::vector<std::string> log;
    GameObject* panel = Control("Panel", {540, 960}, {400, 400});
    // The panel's own image takes no hits, so whatever the probe records has come up from the
    // icon.
    panel->GetComponent<Image>()->raycastTarget = false;
    panel->AddComponent<PointerProbe>()->log = &log;
    GameObject* icon = Control("Icon", {100, 100}, {100, 100}, panel);
    (void)icon;
    Step();
    // The icon's anchors sit at the panel's bottom-left corner: (340, 760) + (100, 100).
    const Vec2 onIcon(440, 860);
    input().QueueDown(onIcon);
    Step();
    input().QueueMove(Vec2(20, 20)); // off while held
    Step();
    input().QueueMove(onIcon); // back on
    Step();
    input().QueueUp(onIcon);
    Step();
    // Sliding off and back on does not lose the click, and the lift is reported before it. The
    // last exit comes because a lifted finger is no longer over anything.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "exit", "enter", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, AHeldButtonsFaceSinksOntoItsLipWhileTheFingerIsOverIt) {
    int clicks = 0;
    Button* button = ButtonAt("Go", {540, 960}, clicks);
    GameObject* face = Control("Face", {100, 60}, {200, 90}, &button->gameObject());
    // The face takes no hits, so the pointer stays on the button itself while its face moves.
    face->GetComponent<Image>()->raycastTarget = false;
    auto* rect = face->GetComponent<RectTransform>();
    auto* sink = button->gameObject().AddComponent<PressDepth>();
    sink->face = rect;
    sink->depth = 9;
    Step();
    // The rest position is read after a frame has run with the component in place, and the later
    // checks compare with it exactly to show that sinking leaves no drift.
    const Vec2 rest = rect->anchoredPosition();
    input().QueueDown(Vec2(540, 960));
    Step();
    // The y axis points up here, so sinking by 9 means 9 less.
    EXPECT_EQ(rect->anchoredPosition(), rest - Vec2(0, 9));
    input().QueueMove(Vec2(20, 20)); // slides off: back up
    Step();
    EXPECT_EQ(rect->anchoredPosition(), rest);
    input().QueueMove(Vec2(540, 960)); // and on again
    Step();
    EXPECT_TRUE(sink->isSunk());
    input().QueueUp(Vec2(540, 960));
    Step();
    EXPECT_EQ(rect->anchoredPosition(), rest);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    input().QueueDown(Vec2(540, 960));
    Step();
    EXPECT_FALSE(sink->isSunk()) << "a button that cannot be pressed does not sink";
    input().QueueUp(Vec2(540, 960));
    Step();
}

TEST_F(EventSystemTest, DumpListsShownControlsWithLabelsRectanglesAndTapTargets) {
    int clicks = 0;
    Button* play = ButtonAt("ButtonPlay", {540, 300}, clicks);
    GameObject* caption = CreateGameObject("Caption", &play->transform());
    caption->AddComponent<RectTransform>()->Stretch();
    // The markup is there to show that the dump lists the text as the player sees it, and that a
    // button takes its text from the label beneath it.
    caption->AddComponent<Label>()->text = "<color=yellow>PLAY</color>";
    GroupFader* hidden = Group("HiddenScreen");
    Control("Secret", {100, 100}, {50, 50}, &hidden->gameObject());
    hidden->alpha = 0;
    Step();

    const nlohmann::json dump = engine().Dump();
    ASSERT_TRUE(dump.contains("ui"));
    const auto& shown = dump["ui"];
    const auto find = [&](const std::string& name) {
        for (const auto& item : shown)
            if (item["name"] == name) return item;
        // A null value stands for a control that is not listed, which is what the check on the
        // hidden one relies on.
        return nlohmann::json();
    };
    const auto button = find("ButtonPlay");
    ASSERT_FALSE(button.is_null());
    EXPECT_EQ(button["text"], "PLAY");
    EXPECT_EQ(button["interactable"], true);
    // Positions are given from the bottom left, but the dump counts from the top left. The centre
    // at 300 with height 100 puts the top edge at 350 from below, so y is 1920 - 350 = 1570, and
    // the left edge is 540 - 100 = 440.
    EXPECT_EQ(button["rect"], nlohmann::json::array({440.0, 1920.0 - 350.0, 200.0, 100.0}));
    EXPECT_EQ(find("Caption")["interactable"], false);
    EXPECT_TRUE(find("Secret").is_null());

    const auto centre = ui().LocateControl("ButtonPlay");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, Vec2(540, 1920 - 300));
    // A control in a faded-out group cannot be located either, so a driver gets no point to tap
    // for it.
    EXPECT_FALSE(ui().LocateControl("Secret").has_value());

    // The driver's tap: canvas (top-left origin) to screen pixels, then a tap there.
    const Vec2 screen = ui().CanvasToScreen(*centre);
    input().QueueDown(screen);
    Step();
    input().QueueUp(screen);
    Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace heft::test
