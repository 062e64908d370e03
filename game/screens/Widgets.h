#pragma once
// The building blocks every screen is made of, so later screens look like the first ones:
// plain UI objects and pictures, bold outlined text, a screen's root (fader and BaseUI), the
// rounded button with its lip, the coin and gem counter pill, and the popup with its dim
// backdrop, header ribbon and close button. Sizes and positions are canvas units (y up);
// colours come from ScreenPalette.
//
// Hierarchy of a rounded button (the root is the touch target, named after its handler):
//   <name>   lip image, Button (tints the face), PressDepth (sinks the face), AnimButton
//            (dips the button on each click)
//     Face   gradient image
//       Shine, [Icon], [Label]

#include "engine/core/Math.h"
#include "engine/tween/EaseCurve.h"
#include "game/screens/ScreenPalette.h"

#include <string>

namespace heft {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
} // namespace heft
class BaseUI;

namespace Widgets {

constexpr float kLip = 14; // canvas units of a rounded button's darker bottom edge

// A UI object under `parent`: a rectangle of `size`, centred on the parent's centre.
heft::GameObject* Object(const char* name, heft::Transform& parent,
                         const heft::Vec2& size = heft::Vec2(0.0f));
// A rectangle that fills its parent.
heft::GameObject* Filling(const char* name, heft::Transform& parent);
heft::RectTransform& Rect(heft::GameObject& object);
// An image on `object`: a sprite of the atlas (null: a plain shape) in `color`. It lets
// touches through unless `takesTouches`.
heft::Image* Picture(heft::GameObject& object, const char* sprite, const heft::Color& color,
                     bool takesTouches = false);
// Bold text on `object` in `color` with a dark outline and a soft drop shadow (the look of
// numbers the player watches). An outline of alpha 0 leaves plain text.
heft::Label* OutlinedText(heft::GameObject& object, const std::string& text, float fontSize,
                          const heft::Color& color = ScreenPalette::kWhite,
                          const heft::Color& outline = ScreenPalette::kInk);

// A screen's root under the canvas, filling it: a group fader and the BaseUI that shows and
// hides it. A screen that starts hidden starts transparent.
BaseUI* ScreenRoot(heft::Transform& canvas, const char* name, bool isShow);

struct ButtonParts {
    heft::GameObject* root = nullptr;
    heft::Button* button = nullptr;
    heft::RectTransform* face = nullptr;
    heft::Image* icon = nullptr;  // when one was asked for
    heft::Label* label = nullptr; // when a text was given
};
// A rounded button (corners a third of its height; a circle when square) with a lip of 14
// units, a face shaded light to base, an icon (white, at the left of a label or alone in the
// middle) and a label.
ButtonParts RoundedButton(heft::Transform& parent, const char* name, const heft::Vec2& size,
                          const ButtonColors& colors, const std::string& text, const char* icon = nullptr);

// The see-through dark pill with a light edge that frames counters and bars, on `object`.
heft::Image* PillFrame(heft::GameObject& object, const heft::Vec2& size);
// A title banner on `object`: a rounded plate (corners a third of its height) shaded light to
// base in `colors`, edged with a thick lip-coloured outline.
heft::Image* Banner(heft::GameObject& object, const heft::Vec2& size, const ButtonColors& colors);

struct PillParts {
    heft::GameObject* root = nullptr;
    heft::Image* icon = nullptr;
    heft::Label* amount = nullptr;
};
// A counter: a see-through dark pill with the icon overlapping its left end and the amount
// (a label on an object named `amountName`).
PillParts CounterPill(heft::Transform& parent, const char* name, const char* icon, const heft::Vec2& size,
                      const char* amountName);

struct PanelParts {
    heft::GameObject* panel = nullptr; // the panel with its shadow
    heft::Transform* body = nullptr;   // the content area, below the ribbon
};
// A rounded light panel of `size` under `parent` with a soft shadow, an edge in the ribbon's
// dark colour and a coloured header ribbon holding the title.
PanelParts Panel(heft::Transform& parent, const char* name, const std::string& title, const heft::Vec2& size,
                 const ButtonColors& ribbon);
// The dim backdrop of a popup: fills the screen and takes every touch.
heft::GameObject* Backdrop(heft::Transform& screen);

struct PopupParts {
    BaseUI* screen = nullptr;
    heft::GameObject* panel = nullptr; // the panel with its shadow (what may pop in)
    heft::Transform* body = nullptr;   // the panel's content area, below the ribbon
    ButtonParts close;                 // top-right
};
// A popup screen: the dim backdrop, a Panel and a round close button named `closeName`.
PopupParts Popup(heft::Transform& canvas, const char* name, const std::string& title, const heft::Vec2& size,
                 const ButtonColors& ribbon, const char* closeName);

// Makes `item` stamp in each time it is activated: from a little bigger down to its size,
// dipping under it before it settles (CustomAnimAppear). Screens replay it with
// ScreenCalls::ShowAnimTarget.
void StampIn(heft::GameObject& item);

// A pop-in that overshoots a little and settles (BaseUI's curve for panels).
heft::EaseCurve PopInCurve();

} // namespace Widgets
