/*
 * Assembles screens out of rectangles, pictures and labels. Object and Filling create bare
 * objects, Picture and OutlinedText put a graphic on them, and the larger builders nest those
 * calls: Popup makes a ScreenRoot, lays a Backdrop and a Panel in it and hangs a RoundedButton on
 * the panel's corner. Nothing is kept between calls; the builders hand back pointers to what the
 * caller still has to fill, place or wire, such as a button's click.
 */
#include "game/screens/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PressDepth.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AnimButton.h"
#include "game/effects/CustomAnimAppear.h"
#include "game/screens/BaseUI.h"

#include <algorithm>

using heft::Color;
using heft::GameObject;
using heft::Transform;
using heft::Vec2;

namespace {

// Less than kLip (14), so a fully held button still shows 5 units of lip.
constexpr float kSink = 9;            // how far a held face sinks onto its lip
constexpr float kTextOutline = 0.3f;  // of the glyphs' distance field: about 7 units at label size
constexpr float kRibbonHeight = 140;  // the popup's title ribbon
constexpr float kRibbonOverhang = 36; // how far it stands out on each side of the panel
constexpr float kCloseSize = 124;     // the popup's close button
constexpr float kPanelCorner = 56;
constexpr Vec2 kShadowOffset{0, -18}; // of the panel's soft shadow

// A third of the height; half (round ends) for a button as high as it is wide.
float CornerFor(const Vec2& size, bool round) {
    // A button 170 high gets corners of about 57; the 124-unit square close button gets 62, a full
    // circle.
    return size.y / (round ? 2.0f : 3.0f);
}

} // namespace

namespace Widgets {

// The default size of zero suits callers that go on to call Anchor, which sets the size itself, as
// the shine and the ribbon do.
GameObject* Object(const char* name, Transform& parent, const Vec2& size) {
    GameObject* o = heft::CreateGameObject(name, &parent);
    o->AddComponent<heft::RectTransform>()->sizeDelta = size;
    return o;
}

GameObject* Filling(const char* name, Transform& parent) {
    GameObject* o = heft::CreateGameObject(name, &parent);
    o->AddComponent<heft::RectTransform>()->Stretch();
    return o;
}

heft::RectTransform& Rect(GameObject& object) {
    // Dereferenced unchecked: the object must already have a RectTransform, as those from Object
    // and Filling do.
    return *object.GetComponent<heft::RectTransform>();
}

heft::Image* Picture(GameObject& object, const char* sprite, const Color& color, bool takesTouches) {
    auto* image = object.AddComponent<heft::Image>();
    if (sprite) image->SetSprite(sprite);
    image->color = color;
    // Written in both cases, so that decoration never takes a touch meant for the button or panel
    // beneath it.
    image->raycastTarget = takesTouches;
    return image;
}

heft::Label* OutlinedText(GameObject& object, const std::string& text, float fontSize, const Color& color,
                          const Color& outline) {
    auto* label = object.AddComponent<heft::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    label->wordWrap = false;
    // With no outline the label's own outline and shadow settings stay as they were created.
    if (outline.w > 0) {
        label->outlineWidth = kTextOutline;
        label->outlineColor = outline;
        label->shadow = true;
        // The drop grows with the text: 10.4 units down at size 130.
        label->shadowOffset = Vec2(0, -fontSize * 0.08f);
        label->shadowColor = Color(outline.x, outline.y, outline.z, 0.45f);
    }
    return label;
}

BaseUI* ScreenRoot(Transform& canvas, const char* name, bool isShow) {
    GameObject* root = Filling(name, canvas);
    // The fader's alpha and BaseUI's isShow have to start out agreeing, so both come from the same
    // argument.
    root->AddComponent<heft::GroupFader>()->alpha = isShow ? 1.0f : 0.0f;
    auto* screen = root->AddComponent<BaseUI>();
    screen->isShow = isShow;
    return screen;
}

ButtonParts RoundedButton(Transform& parent, const char* name, const Vec2& size, const ButtonColors& colors,
                          const std::string& text, const char* icon) {
    ButtonParts parts;
    parts.root = Object(name, parent, size);
    // Taken from the full size, because the face is shorter by the lip and so never square on a
    // square button.
    const bool round = size.x == size.y;
    // The lip covers the whole root and is the only part that takes touches, so the target stays
    // put while the face sinks.
    heft::Image* lip = Picture(*parts.root, nullptr, colors.lip, true);
    lip->cornerRadius = CornerFor(size, round);

    GameObject* face = Filling("Face", parts.root->transform);
    parts.face = &Rect(*face);
    // On a stretched rectangle sizeDelta is relative to the parent: the face is 14 shorter, and
    // moving it up 7 lines up the top edges and bares all 14 at the bottom.
    parts.face->sizeDelta = Vec2(0, -kLip);
    parts.face->SetAnchoredPosition(Vec2(0, kLip / 2));
    heft::Image* faceImage = Picture(*face, nullptr, colors.base);
    faceImage->gradient = true;
    faceImage->colorTop = colors.light;
    const Vec2 faceSize = size - Vec2(0, kLip);
    faceImage->cornerRadius = CornerFor(faceSize, round);

    // A soft highlight across the top of the face.
    GameObject* shine = Object("Shine", face->transform);
    // Kept clear of the rounded ends: a 560 x 170 button has a face 156 high and a shine 560 - 78
    // = 482 wide.
    const float shineWidth = round ? faceSize.x * 0.5f : faceSize.x - faceSize.y * 0.5f;
    Rect(*shine).Anchor(Vec2(0.5f, 1.0f), Vec2(shineWidth, faceSize.y * 0.24f), Vec2(0, -faceSize.y * 0.07f));
    Picture(*shine, nullptr, Color(1, 1, 1, 0.28f))->cornerRadius = faceSize.y * 0.14f;

    // An icon with no caption beside it may be larger.
    const float iconSize = faceSize.y * (text.empty() ? 0.62f : 0.55f);
    if (icon) {
        GameObject* picture = Object("Icon", face->transform, Vec2(iconSize));
        // For 560 x 170 the centre is at -280 + 93.6 = -186.4, near the left end. Without text the
        // icon stays in the middle.
        if (!text.empty()) Rect(*picture).SetAnchoredPosition(Vec2(-size.x / 2 + faceSize.y * 0.6f, 0));
        parts.icon = Picture(*picture, icon, ScreenPalette::kWhite);
        parts.icon->preserveAspect = true;
    }
    if (!text.empty()) {
        GameObject* caption = Filling("Label", face->transform);
        // Narrowing by 0.9 of the face height and shifting right by half of that takes all the
        // room from the left, where the icon stands; the caption is then centred in the rest.
        if (icon) Rect(*caption).sizeDelta = Vec2(-faceSize.y * 0.9f, 0);
        if (icon) Rect(*caption).SetAnchoredPosition(Vec2(faceSize.y * 0.45f, 0));
        // Half the face height, capped at 72: a button 110 high has a face of 96 and text of 48,
        // one 170 high would reach 78 and gets 72.
        parts.label = OutlinedText(*caption, text, std::min(72.0f, faceSize.y * 0.5f), ScreenPalette::kWhite,
                                   colors.lip);
    }

    parts.button = parts.root->AddComponent<heft::Button>();
    // The root's own image is the lip; naming the face here makes the button's tint fall on the
    // face instead.
    parts.button->targetGraphic = faceImage;
    auto* sink = parts.root->AddComponent<heft::PressDepth>();
    sink->face = parts.face;
    sink->depth = kSink;
    // A click dips the whole button, on real time: the settings popup shows with the game paused.
    parts.root->AddComponent<AnimButton>()->clock = heft::Clock::Real;
    // No click listener is attached; the caller adds one through parts.button. The icon and label
    // pointers are null when not asked for.
    return parts;
}

heft::Image* PillFrame(GameObject& object, const Vec2& size) {
    heft::Image* frame = Picture(object, nullptr, ScreenPalette::kPill);
    frame->cornerRadius = size.y / 2;
    frame->outlineWidth = 5;
    frame->outlineColor = Color(1, 1, 1, 0.85f);
    return frame;
}

heft::Image* Banner(GameObject& object, const Vec2& size, const ButtonColors& colors) {
    constexpr float kOutline = 12;
    heft::Image* banner = Picture(object, nullptr, colors.base);
    banner->gradient = true;
    banner->colorTop = colors.light;
    banner->cornerRadius = size.y / 3;
    banner->outlineWidth = kOutline;
    banner->outlineColor = colors.lip;
    return banner;
}

PillParts CounterPill(Transform& parent, const char* name, const char* icon, const Vec2& size,
                      const char* amountName) {
    PillParts parts;
    parts.root = Object(name, parent, size);
    // PillFrame leaves touches off, as Picture does by default; a counter turns them on for its
    // whole pill.
    PillFrame(*parts.root, size)->raycastTarget = true;

    const float iconSize = size.y * 1.2f;
    GameObject* picture = Object("Icon", parts.root->transform, Vec2(iconSize));
    // The centre lies 0.32 of the icon inside the left end, so 0.18 of it sticks out. On a pill
    // 100 high the icon is 120 and overhangs by 21.6.
    Rect(*picture).SetAnchoredPosition(Vec2(-size.x / 2 + iconSize * 0.32f, 0));
    parts.icon = Picture(*picture, icon, ScreenPalette::kWhite);

    GameObject* amount = Filling(amountName, parts.root->transform);
    // The icon reaches 0.82 of its size into the pill and the amount's area begins at 0.9, which
    // leaves a small gap.
    Rect(*amount).sizeDelta = Vec2(-iconSize * 0.9f, 0);
    Rect(*amount).SetAnchoredPosition(Vec2(iconSize * 0.45f, 0));
    parts.amount = OutlinedText(*amount, "0", size.y * 0.6f);
    return parts;
}

PanelParts Panel(Transform& parent, const char* name, const std::string& title, const Vec2& size,
                 const ButtonColors& ribbon) {
    PanelParts parts;
    parts.panel = Object(name, parent, size);
    GameObject* shadow = Filling("Shadow", parts.panel->transform);
    Rect(*shadow).SetAnchoredPosition(kShadowOffset);
    Picture(*shadow, nullptr, Color(0, 0, 0, 0.3f))->cornerRadius = kPanelCorner;
    GameObject* card = Filling("Card", parts.panel->transform);
    // The card takes touches, so a tap on the panel does not fall through to what lies behind it.
    heft::Image* cardImage = Picture(*card, nullptr, ScreenPalette::kPanel, true);
    cardImage->cornerRadius = kPanelCorner;
    cardImage->outlineWidth = 8;
    cardImage->outlineColor = ribbon.lip;

    // The ribbon stands out over the panel's top edge, wider than the panel.
    GameObject* band = Object("Ribbon", parts.panel->transform);
    Rect(*band).Anchor(Vec2(0.5f, 1.0f), Vec2(size.x + 2 * kRibbonOverhang, kRibbonHeight),
                       Vec2(0, kRibbonHeight * 0.45f));
    heft::Image* lip = Picture(*band, nullptr, ribbon.lip);
    lip->cornerRadius = kRibbonHeight / 3;
    GameObject* bandFace = Filling("Face", band->transform);
    // The same lip construction as a rounded button's face: 14 shorter, raised by 7.
    Rect(*bandFace).sizeDelta = Vec2(0, -kLip);
    Rect(*bandFace).SetAnchoredPosition(Vec2(0, kLip / 2));
    heft::Image* bandImage = Picture(*bandFace, nullptr, ribbon.base);
    bandImage->gradient = true;
    bandImage->colorTop = ribbon.light;
    bandImage->cornerRadius = (kRibbonHeight - kLip) / 3;
    OutlinedText(*Filling("Title", bandFace->transform), title, 84, ScreenPalette::kWhite, ribbon.lip);

    GameObject* body = Filling("Body", parts.panel->transform);
    // Takes 77 units off the top only (shorter by 77, down by 38.5). This 0.55 goes with the 0.45
    // by which the ribbon is raised; change them together, or the content slides under the ribbon
    // or away from it.
    Rect(*body).sizeDelta = Vec2(0, -kRibbonHeight * 0.55f);
    Rect(*body).SetAnchoredPosition(Vec2(0, -kRibbonHeight * 0.275f));
    parts.body = &body->transform;
    return parts;
}

GameObject* Backdrop(Transform& screen) {
    GameObject* backdrop = Filling("Backdrop", screen);
    // Taking touches is what keeps the screens behind a popup from being pressed.
    Picture(*backdrop, nullptr, ScreenPalette::kBackdrop, true);
    return backdrop;
}

PopupParts Popup(Transform& canvas, const char* name, const std::string& title, const Vec2& size,
                 const ButtonColors& ribbon, const char* closeName) {
    PopupParts parts;
    // Built hidden; it stays transparent until its BaseUI shows it.
    parts.screen = ScreenRoot(canvas, name, false);
    Backdrop(parts.screen->transform());
    const PanelParts panel = Panel(parts.screen->transform(), "Panel", title, size, ribbon);
    parts.panel = panel.panel;
    parts.body = panel.body;

    // Parented to the panel, not the body, so its corner is the panel's. The caption is empty, so
    // close.label is null, and the caller wires the click.
    parts.close =
        RoundedButton(parts.panel->transform, closeName, Vec2(kCloseSize), ScreenPalette::kRed, "", "cross");
    // Its centre just outside the panel's top-right corner, over the ribbon's end.
    Rect(*parts.close.root)
        .Anchor(Vec2(1.0f), Vec2(kCloseSize), Vec2(kCloseSize * 0.5f + 10, kCloseSize * 0.5f + 10));
    return parts;
}

// Meant for one call per item: each call adds another CustomAnimAppear.
void StampIn(GameObject& item) {
    // Times its size: enough to land with a thump, little enough that it covers none of its
    // neighbours on the way (the duel's plates, side by side; SLAP! under the bar's words).
    constexpr float kFrom = 1.15f;
    constexpr float kLanding = 0.35f; // seconds
    item.SetActive(false);            // its settings in place before it is first enabled
    auto* stamp = item.AddComponent<CustomAnimAppear>();
    stamp->isStamp = true;
    stamp->ScaleMax = kFrom;
    stamp->timeScale = kLanding;
    // Keys pair a share of the time with progress. The peak of 1.08 comes at 0.6 of 0.35 s, or
    // 0.21 s; on the way from 1.15 to 1 that is about 0.988, the dip below full size.
    stamp->scaleCurve = heft::EaseCurve::Smooth({{0.0f, 0.0f}, {0.6f, 1.08f}, {1.0f, 1.0f}});
    item.SetActive(true);
}

heft::EaseCurve PopInCurve() {
    // Peaks at 1.12, falls back to 0.96 and ends on exactly 1, so the panel comes to rest at its
    // true size.
    return heft::EaseCurve::Smooth({{0.0f, 0.0f}, {0.55f, 1.12f}, {0.8f, 0.96f}, {1.0f, 1.0f}});
}

} // namespace Widgets
