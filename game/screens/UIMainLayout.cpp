// The main overlay (money top-left, gems top-right, the settings button under the gems) and
// its settings popup (sound and music toggles, exit). Controls are named after the handler
// they call, so scripts tap them by name.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/IconScale.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMain.h"
#include "game/screens/Widgets.h"

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {

constexpr Vec2 kMoneyPill{400, 104};
constexpr Vec2 kGemPill{320, 104};
constexpr float kSettingSize = 150;
constexpr float kRowGap = 24; // between the counters and the settings button
constexpr Vec2 kPanel{860, 860};
constexpr Vec2 kRow{700, 200};
constexpr float kToggleSize = 170;
constexpr Vec2 kExit{520, 150};
constexpr Vec2 kOffMarker{172, 26}; // a red slash across the toggle's icon

// A row of the settings popup: the setting's name on the left, its toggle on the right. The
// toggle's icon is the toggle object; its first child is the off marker.
GameObject* SettingRow(heft::Transform& body, const char* name, const char* handler, const char* icon,
                       float y, UIMain& main, void (UIMain::*press)(bool)) {
    GameObject* row = Widgets::Object(name, body, kRow);
    Widgets::Rect(*row).SetAnchoredPosition(Vec2(0, y));
    heft::Image* band = Widgets::Picture(*row, nullptr, ScreenPalette::kPanelShade);
    band->cornerRadius = kRow.y / 3;
    GameObject* caption = Widgets::Filling("Name", row->transform);
    Widgets::Rect(*caption).sizeDelta = Vec2(-80, 0);
    heft::Label* label = Widgets::OutlinedText(*caption, name, 68, ScreenPalette::kInk, Color(0.0f));
    label->alignment = heft::TextAlign::Left;

    const Widgets::ButtonParts toggle =
        Widgets::RoundedButton(row->transform, handler, Vec2(kToggleSize), ScreenPalette::kBlue, "", icon);
    Widgets::Rect(*toggle.root).SetAnchoredPosition(Vec2(kRow.x / 2 - kToggleSize / 2 - 16, 0));
    toggle.button->onClick.AddListener([&main, press] { (main.*press)(true); });
    GameObject* marker = Widgets::Object("Off", toggle.icon->transform(), kOffMarker);
    marker->transform.SetLocalEulerAngles(heft::Vec3(0, 0, 45));
    heft::Image* slash = Widgets::Picture(*marker, nullptr, ScreenPalette::kRed.base);
    slash->cornerRadius = kOffMarker.y / 2;
    slash->outlineWidth = 6;
    slash->outlineColor = ScreenPalette::kWhite;
    marker->SetActive(false);
    return &toggle.icon->gameObject();
}

} // namespace

void BuildUIMain(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIMain", false);
    auto* main = screen->gameObject().AddComponent<UIMain>();
    screens.controller.UIMain = main;
    heft::Transform& root = screen->transform();

    const Widgets::PillParts money = Widgets::CounterPill(root, "ObjMoney", "coin", kMoneyPill, "txtMoney");
    Widgets::Rect(*money.root)
        .Anchor(Vec2(0, 1), kMoneyPill, Vec2(ScreenCanvas::kSide + kMoneyPill.y * 0.2f, -ScreenCanvas::kTop));
    // The coin is the test aid's button: with the test switch on, a tap adds money and gems.
    money.icon->gameObject().name = "AddMoney";
    money.icon->raycastTarget = screens.content.isTest;
    auto* addMoney = money.icon->gameObject().AddComponent<heft::Button>();
    addMoney->interactable = screens.content.isTest;
    addMoney->disabledColor = Color(1.0f);
    UIController* controller = &screens.controller;
    addMoney->onClick.AddListener([controller] { controller->AddMoney(); });

    const Widgets::PillParts gem = Widgets::CounterPill(root, "ObjGem", "gem", kGemPill, "txtGem");
    Widgets::Rect(*gem.root).Anchor(Vec2(1, 1), kGemPill, Vec2(-ScreenCanvas::kSide, -ScreenCanvas::kTop));

    const Widgets::ButtonParts setting =
        Widgets::RoundedButton(root, "OpenSetting", Vec2(kSettingSize), ScreenPalette::kBlue, "", "gear");
    Widgets::Rect(*setting.root)
        .Anchor(Vec2(1, 1), Vec2(kSettingSize),
                Vec2(-ScreenCanvas::kSide, -ScreenCanvas::kTop - kGemPill.y - kRowGap));
    setting.button->onClick.AddListener([main] { main->OpenSetting(); });

    // The counters stamp in each time the overlay shows (UIMain replays their appearing), and the
    // coin bumps as won coins land on it. The gear has no stamp: a stamped button waits for it to
    // land, so a tap on the gear as the overlay came up did nothing, and its press feedback,
    // which took the stamp's size for its own on the first frame, left it that big.
    for (GameObject* item : {money.root, gem.root})
        Widgets::StampIn(*item);
    money.icon->gameObject().AddComponent<IconScale>();

    main->txtMoney = money.amount;
    main->txtGem = gem.amount;
    main->ObjMoney = money.root;
    main->ObjGem = gem.root;
    main->btnSetting = setting.root;
}

void BuildSettingsPopup(const ScreenCanvas& screens) {
    UIMain& main = *screens.controller.UIMain;
    const Widgets::PopupParts popup = Widgets::Popup(screens.root, "PopupSetting", "SETTINGS", kPanel,
                                                     ScreenPalette::kBlue, "CloseSetting");
    // The game is paused while it shows: it appears whole at once (no pop-in, which would wait
    // on game time) and sounds only when it closes.
    popup.screen->soundClose = true;
    popup.close.button->onClick.AddListener([&main] { main.CloseSetting(); });

    heft::Transform& body = *popup.body;
    main.objSound = SettingRow(body, "SOUND", "BtnSound", "speaker", 190, main, &UIMain::BtnSound);
    main.objMusic = SettingRow(body, "MUSIC", "BtnMusic", "note", -40, main, &UIMain::BtnMusic);
    const Widgets::ButtonParts exit =
        Widgets::RoundedButton(body, "ExitGame", kExit, ScreenPalette::kRed, "EXIT", "power");
    Widgets::Rect(*exit.root).SetAnchoredPosition(Vec2(0, -270));
    exit.button->onClick.AddListener([&main] { main.ExitGame(); });
    main.popupSetting = popup.screen;
}
