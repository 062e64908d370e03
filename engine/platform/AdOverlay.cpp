/*
 * Builds a full-screen ad card from UI objects and shows a reward countdown on it. The constructor
 * creates the whole tree in one batch, from the backdrop up to the top bar, because later siblings
 * lie over earlier ones. Small helpers make each rectangle, image and label, and the Build
 * functions combine them into parts. Taps leave through the two callbacks given to the
 * constructor, and SetSecondsLeft rewrites the label that BuildTopBar hands back. The destructor
 * destroys the root object.
 */
#include "engine/platform/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <iterator>

namespace heft {

namespace {

// Rows are filled by position, so their order must follow AdCreative's fields. The count is taken
// from the array, so a new row needs no other change here.
const AdCreative kCreatives[] = {
    {"Garden Hop", "Grow a tiny garden", "Plant, water and pick: a sunny puzzle for your coffee break.",
     Math::Hex(0x7CC8F8), Math::Hex(0x6CCB5F), Math::Hex(0xFF8A3D)},
    {"Tide Tiles", "Free the fish!", "Hundreds of calm levels by the sea. No timers, no stress.",
     Math::Hex(0x9AD7F0), Math::Hex(0x2E9CCA), Math::Hex(0xFFC83D)},
    {"Rocket Cook", "Cook for the galaxy", "Flip space burgers faster than light. Can you feed them all?",
     Math::Hex(0x2B2F6B), Math::Hex(0x7A5BD8), Math::Hex(0xF25C78)},
};

const Color kInk = Math::Hex(0x22252E);     // dark text on the card
const Color kMuted = Math::Hex(0x6B7080);   // its small print
const Color kGold = Math::Hex(0xF5B301);    // rating stars
const Color kGo = Math::Hex(0x3CC25A);      // the app's button (green: go)
const Color kGoLip = Math::Hex(0x25873B);   // its darker lip
const Color kGoLight = Math::Hex(0x6BDB7F); // its lighter top

// A UI object under `parent` with its rectangle anchored at `anchor` (and pivoted there).
GameObject* Box(World& world, Scene& scene, GameObject& parent, const char* name, const Vec2& anchor,
                const Vec2& size, const Vec2& position = Vec2(0.0f)) {
    GameObject* o = world.Create(name, &scene, &parent.transform);
    // Since pivot and anchor coincide, `position` is the gap between matching corners or edges,
    // with y pointing up: anchor {1, 1} and position {-48, -120} put the top right corner 48 in
    // from the right and 120 below the top.
    o->AddComponent<RectTransform>()->Anchor(anchor, size, position);
    return o;
}

// Images let touches through unless asked. Only the backdrop, the card, the action button and the
// close circle take them, so decoration laid over a button does not swallow its taps.
Image* Fill(GameObject& o, const Color& color, float cornerRadius = 0, bool takesTouches = false) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = takesTouches;
    return image;
}

Image* Shape(GameObject& o, const char* sprite, const Color& color) {
    Image* image = Fill(o, color);
    image->SetSprite(sprite);
    return image;
}

Label* Text(GameObject& o, const std::string& text, float size, const Color& color,
            TextAlign alignment = TextAlign::Center) {
    auto* label = o.AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    // Labels sit on top of buttons, so they must let the tap reach the image below.
    label->raycastTarget = false;
    return label;
}

// Canvas units of the parts, on the 1080 x 1920 reference canvas.
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;
constexpr float kEdge = 48;       // from the left and right edges
constexpr float kTop = 120;       // below the top (status bar, notches)
constexpr float kClose = 140;     // the close control, a touch target's size
constexpr Vec2 kCard{936, 1300};  //
constexpr float kCardRadius = 56; //
// Leaves (936 - 872) / 2 = 32 at each side of the card, the same as the gap BuildArt leaves above
// the picture.
constexpr Vec2 kArt{872, 600};    // the app's picture at the top of the card
constexpr Vec2 kAction{640, 150}; // the app's button
constexpr float kLip = 12;        // its lip under it

void BuildTopBar(World& world, Scene& scene, GameObject& root, Label*& countdown,
                 std::function<void()> onClose) {
    // The offsets centre each part on the close control, whose middle is 120 + 140 / 2 = 190 below
    // the top. The tag is 64 high, so it starts (140 - 64) / 2 = 38 lower than the control; the
    // pill is 96 high and starts 22 lower.
    GameObject* tag = Box(world, scene, root, "AdTag", {0, 1}, {96, 64}, {kEdge, -kTop - 38});
    Fill(*tag, Math::Hex(0xFFC83D), 18);
    Text(*Box(world, scene, *tag, "AdTagText", {0.5f, 0.5f}, {96, 64}), "Ad", 40, kInk);
    Text(*Box(world, scene, root, "AdLabel", {0, 1}, {460, 64}, {kEdge + 120, -kTop - 38}), "Advertisement",
         40, Color(1, 1, 1, 0.8f), TextAlign::Left);

    // The right edge lies 48 + 140 + 24 = 212 from the screen's edge, which keeps the pill 24
    // clear of the close control.
    GameObject* pill =
        Box(world, scene, root, "AdCountdown", {1, 1}, {360, 96}, {-kEdge - kClose - 24, -kTop - 22});
    Fill(*pill, Color(1, 1, 1, 0.16f), 48);
    // Handed back to the caller, and empty until SetSecondsLeft first fills it.
    countdown =
        Text(*Box(world, scene, *pill, "AdCountdownText", {0.5f, 0.5f}, {360, 96}), "", 44, Color(1.0f));

    GameObject* close =
        Box(world, scene, root, AdOverlay::kCloseControl, {1, 1}, {kClose, kClose}, {-kEdge, -kTop});
    // The circle is the button's touch area; the bars of the cross on it take no touches.
    Shape(*close, "circle", Color(1, 1, 1, 0.22f))->raycastTarget = true;
    for (float angle : {45.0f, -45.0f}) { // the cross
        GameObject* bar = Box(world, scene, *close, "AdCloseBar", {0.5f, 0.5f}, {70, 14});
        Fill(*bar, Color(1.0f), 7);
        bar->transform.SetLocalEulerAngles(Vec3(0, 0, angle));
    }
    close->AddComponent<Button>()->onClick.AddListener(std::move(onClose));
}

void BuildArt(World& world, Scene& scene, GameObject& card, const AdCreative& creative) {
    GameObject* art = Box(world, scene, card, "AdArt", {0.5f, 1}, kArt, {0, -32});
    Fill(*art, creative.sky, 40);
    Shape(*Box(world, scene, *art, "AdSun", {1, 1}, {170, 170}, {-70, -60}), "circle", Math::Hex(0xFFE066));
    // Offsets from the picture's centre. The circles are 110 wide and at most 70 apart within a
    // group, so the first three merge into one cloud and the last two into another.
    for (const Vec2& at : {Vec2(-270, 170), Vec2(-200, 190), Vec2(-140, 165), Vec2(150, 120), Vec2(200, 135)})
        Shape(*Box(world, scene, *art, "AdCloud", {0.5f, 0.5f}, {110, 110}, at), "circle", Color(1.0f));
    // Uses the sky's corner radius of 40, so the ground does not stick out of the picture's
    // rounded lower corners.
    Fill(*Box(world, scene, *art, "AdGround", {0.5f, 0}, {kArt.x, 190}), creative.ground, 40);

    GameObject* icon = Box(world, scene, *art, "AdIcon", {0.5f, 0.5f}, {260, 260}, {0, -40});
    Image* tile = Fill(*icon, creative.accent, 64);
    tile->outlineWidth = 12;
    tile->outlineColor = Color(1.0f);
    Shape(*Box(world, scene, *icon, "AdIconStar", {0.5f, 0.5f}, {150, 150}), "star", Color(1.0f));
}

void BuildActionButton(World& world, Scene& scene, GameObject& card, std::function<void()> onAction) {
    // Same size as the button but 12 lower (44 above the card's bottom instead of 56), so just a
    // strip shows beneath it. It has to be created before the button to lie under it.
    GameObject* lip = Box(world, scene, card, "AdActionLip", {0.5f, 0}, kAction, {0, 56 - kLip});
    Fill(*lip, kGoLip, kAction.y / 3);
    GameObject* action = Box(world, scene, card, "AdAction", {0.5f, 0}, kAction, {0, 56});
    Fill(*action, kGo, kAction.y / 3, true);
    // A highlight of 616 x 67 on the upper half, inset 12 at the sides and 8 at the top.
    Fill(
        *Box(world, scene, *action, "AdActionLight", {0.5f, 1}, {kAction.x - 24, kAction.y / 2 - 8}, {0, -8}),
        kGoLight, kAction.y / 4);
    Label* label =
        Text(*Box(world, scene, *action, "AdActionText", {0.5f, 0.5f}, kAction), "INSTALL", 64, Color(1.0f));
    label->outlineWidth = 0.2f;
    label->outlineColor = kGoLip;
    action->AddComponent<Button>()->onClick.AddListener(std::move(onAction));
}

void BuildCard(World& world, Scene& scene, GameObject& root, const AdCreative& creative,
               std::function<void()> onAction) {
    // On the 1920 high reference the card spans 250 to 1550 from the bottom. That clears the small
    // print, which ends at 210, and the close control, whose lower edge is at 1660.
    GameObject* card = Box(world, scene, root, "AdCard", {0.5f, 0.5f}, kCard, {0, -60});
    Fill(*card, Color(1.0f), kCardRadius, true);
    BuildArt(world, scene, *card, creative);
    // -32 - 600 = -632, so the name starts at -672 and the rating at -962. The 32 must match the
    // offset BuildArt gives the picture, or the texts no longer follow it.
    const float below = -32 - kArt.y; // the card's top edge to the bottom of the picture
    Text(*Box(world, scene, *card, "AdName", {0.5f, 1}, {840, 60}, {0, below - 40}), creative.name, 44,
         kMuted);
    Text(*Box(world, scene, *card, "AdHeadline", {0.5f, 1}, {840, 90}, {0, below - 108}), creative.headline,
         60, kInk);
    Text(*Box(world, scene, *card, "AdTagline", {0.5f, 1}, {800, 110}, {0, below - 208}), creative.tagline,
         40, kMuted);
    Text(*Box(world, scene, *card, "AdRating", {0.5f, 1}, {840, 64}, {0, below - 330}),
         "\u2605\u2605\u2605\u2605\u2605  4.8", 52, kGold);
    BuildActionButton(world, scene, *card, std::move(onAction));
}

} // namespace

const AdCreative& AdOverlay::Creative(int index) {
    const int count = CreativeCount();
    // Wraps any index into the array, negative ones too, where % alone gives a negative result:
    // with 3 creatives, -1 becomes (-1 + 3) % 3 = 2, and 4 becomes 1.
    return kCreatives[((index % count) + count) % count];
}

int AdOverlay::CreativeCount() {
    return static_cast<int>(std::size(kCreatives));
}

AdOverlay::AdOverlay(World& world, Scene& scene, const AdCreative& creative, std::function<void()> onClose,
                     std::function<void()> onAction) {
    world.BeginBatch(); // the whole card exists before its behaviours wake
    root_ = world.Create("AdOverlay", &scene);
    root_->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_->AddComponent<RectTransform>();
    // On a screen wider than the reference the card keeps its layout by matching the height;
    // matching the width there, the card grew over the close control and took its taps.
    const Screen& screen = world.engine().screen;
    // Compares the two aspect ratios by cross-multiplying, so nothing is divided. A 1536 x 2048
    // screen gives 2949120 > 2211840 and matches the height (1); 1080 x 2400 gives 2073600 against
    // 2592000 and matches the width (0). Decided once, here: a later change of screen size does
    // not alter it.
    root_->AddComponent<CanvasScaler>()->matchWidthOrHeight =
        screen.width * kReferenceHeight > screen.height * kReferenceWidth ? 1.0f : 0.0f;
    // Created before the card and the top bar. Placed after them, it would cover them and take
    // their taps.
    GameObject* backdrop = world.Create("AdBackdrop", &scene, &root_->transform);
    backdrop->AddComponent<RectTransform>()->Stretch();
    Fill(*backdrop, Color(0.05f, 0.06f, 0.1f, 0.94f), 0, true); // takes every touch meant for the game
    BuildCard(world, scene, *root_, creative, std::move(onAction));
    Text(*Box(world, scene, *root_, "AdSmallPrint", {0.5f, 0}, {984, 60}, {0, 150}),
         "Test ad from the local ad network", 36, Color(1, 1, 1, 0.5f));
    BuildTopBar(world, scene, *root_, countdown_, std::move(onClose)); // last: over everything
    world.EndBatch();
}

AdOverlay::~AdOverlay() {
    if (root_) root_->world().Destroy(*root_);
}

void AdOverlay::SetSecondsLeft(int seconds) {
    // Repeated calls with the same number stop here, so the text is formatted only when the number
    // changes.
    if (!countdown_ || seconds == secondsShown_) return;
    secondsShown_ = seconds;
    // Zero and negative counts both read as earned.
    countdown_->SetText(seconds > 0 ? fmt::format("Reward in {}", seconds) : std::string("Reward earned"));
}

} // namespace heft
