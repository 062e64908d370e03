// The toast: one outlined line over the middle of the screen that rises and fades.

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/NotiManager.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/Widgets.h"

namespace {
constexpr float kFromY = -120; // canvas units from the centre: where a toast starts...
constexpr float kToY = 140;    // ...and where it ends
constexpr float kTextSize = 68;
} // namespace

void BuildToast(const ScreenCanvas& screens) {
    heft::GameObject* root = Widgets::Filling("NotiManager", screens.root);
    auto* noti = root->AddComponent<NotiManager>();
    heft::GameObject* from = Widgets::Object("PosFrom", root->transform);
    Widgets::Rect(*from).SetAnchoredPosition(heft::Vec2(0, kFromY));
    heft::GameObject* to = Widgets::Object("PosTo", root->transform);
    Widgets::Rect(*to).SetAnchoredPosition(heft::Vec2(0, kToY));
    heft::GameObject* text = Widgets::Object("TxtDes", root->transform,
                                             heft::Vec2(1080 - 2 * ScreenCanvas::kSide, kTextSize * 1.6f));
    noti->txtDes = Widgets::OutlinedText(*text, "", kTextSize, heft::Color(1, 1, 1, 0));
    noti->posFrom = &from->transform;
    noti->posTo = &to->transform;
}
