// The duel's screen: the two name plates with their health bars at the top (the player's on the
// left, over him, the enemy's on the right), and in the lower third the damage preview, the power
// bar with its arrow and the big SLAP! button. The bar's bands are drawn from PowerBar's edges in
// the arrow's own units (the bar is scaled up as a whole), and each band also has its own mark:
// stripes on Red, dots on Yellow, plain Green with a star, and a word under each, so the bands
// read without their colours.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/PowerBar.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIMinigameSlap.h"
#include "game/screens/Widgets.h"

#include <cmath>

using heft::Color;
using heft::GameObject;
using heft::Vec2;

namespace {

constexpr Vec2 kPlate{440, 190};
constexpr Vec2 kHealthBar{440, 86};
constexpr float kHealthInset = 9;
constexpr float kBarScale = 2.2f; // canvas units per arrow unit: the bar 946 units wide
constexpr float kBarY = -540;     // canvas units from the centre
constexpr float kBandHeight = 46; // arrow units
constexpr float kPreviewY = -320;
constexpr Vec2 kSlapButton{560, 200};
constexpr float kSlapButtonY = -780;

const Color kRed = heft::Math::Hex(0xE8413A);
const Color kYellow = heft::Math::Hex(0xFFD23F);
const Color kGreen = heft::Math::Hex(0x3FCB5A);

struct Band {
    float from, to; // arrow units
    Color color;
    const char* word;
    enum Mark { Stripes, Dots, Star } mark;
};

// A plate: the name on top and the health bar under it, its text on the bar.
struct Plate {
    GameObject* root;
    heft::Image* fill;
    heft::Label* text;
};

Plate NamePlate(heft::Transform& parent, const char* name, const char* title, float anchorX,
                const Color& fillColor) {
    GameObject* root = Widgets::Object(name, parent, kPlate);
    const float side = anchorX < 0.5f ? 1.0f : -1.0f;
    // Pivoted at the middle of its top edge, so that its stamp grows it as much outwards as
    // towards the other plate.
    heft::RectTransform& rect = Widgets::Rect(*root);
    rect.Anchor(Vec2(anchorX, 1), kPlate,
                Vec2(side * (ScreenCanvas::kSide + kPlate.x / 2), -ScreenCanvas::kTop));
    rect.pivot = Vec2(0.5f, 1);
    GameObject* caption = Widgets::Object("Name", root->transform, Vec2(kPlate.x, 80));
    Widgets::Rect(*caption).Anchor(Vec2(0.5f, 1), Vec2(kPlate.x, 80));
    Widgets::OutlinedText(*caption, title, 64);

    GameObject* track = Widgets::Object("Health", root->transform, kHealthBar);
    Widgets::Rect(*track).Anchor(Vec2(0.5f, 0), kHealthBar);
    Widgets::PillFrame(*track, kHealthBar);
    GameObject* fill = Widgets::Filling("Fill", track->transform);
    Widgets::Rect(*fill).sizeDelta = Vec2(-2 * kHealthInset);
    heft::Image* fillImage = Widgets::Picture(*fill, nullptr, fillColor);
    fillImage->gradient = true;
    fillImage->colorTop = heft::Math::LerpColor(fillColor, Color(1.0f), 0.35f);
    fillImage->cornerRadius = (kHealthBar.y - 2 * kHealthInset) / 2;
    fillImage->type = heft::ImageType::Filled;
    fillImage->fillOrigin = side > 0 ? heft::FillOrigin::Left : heft::FillOrigin::Right;
    heft::Label* text = Widgets::OutlinedText(*Widgets::Filling("Text", track->transform), "0/0", 50);
    Widgets::StampIn(*root);
    return {root, fillImage, text};
}

// The band's own mark, so it is told apart without its colour.
void Mark(GameObject& band, const Band& b) {
    const float width = b.to - b.from;
    const Color ink(0, 0, 0, 0.28f);
    switch (b.mark) {
    case Band::Stripes:
        for (float x = 6; x < width - 2; x += 12) {
            GameObject* stripe = Widgets::Object("Stripe", band.transform, Vec2(4, kBandHeight - 10));
            Widgets::Rect(*stripe).SetAnchoredPosition(Vec2(x - width / 2, 0));
            stripe->transform.SetLocalEulerAngles(heft::Vec3(0, 0, -20));
            Widgets::Picture(*stripe, nullptr, ink);
        }
        break;
    case Band::Dots:
        for (float x = 9; x < width - 4; x += 16) {
            GameObject* dot = Widgets::Object("Dot", band.transform, Vec2(9));
            Widgets::Rect(*dot).SetAnchoredPosition(Vec2(x - width / 2, 0));
            Widgets::Picture(*dot, "circle", ink);
        }
        break;
    case Band::Star: {
        GameObject* star = Widgets::Object("Star", band.transform, Vec2(34));
        Widgets::Picture(*star, "star", Color(1, 1, 1, 0.9f));
        break;
    }
    }
    GameObject* word = Widgets::Object("Word", band.transform, Vec2(width, 24));
    Widgets::Rect(*word).SetAnchoredPosition(Vec2(0, -kBandHeight / 2 - 17));
    Widgets::OutlinedText(*word, b.word, 19);
}

// The bar in the arrow's units, under a parent scaled to the canvas.
GameObject* ColorBar(heft::Transform& bar) {
    constexpr float kEnd = PowerBar::kArrowEnd, kGreenEdge = PowerBar::kGreenEdge,
                    kYellowEdge = PowerBar::kYellowEdge;
    const Band bands[] = {
        {-kEnd, -kYellowEdge, kRed, "WEAK", Band::Stripes},
        {-kYellowEdge, -kGreenEdge, kYellow, "GOOD", Band::Dots},
        {-kGreenEdge, kGreenEdge, kGreen, "MEGA", Band::Star},
        {kGreenEdge, kYellowEdge, kYellow, "GOOD", Band::Dots},
        {kYellowEdge, kEnd, kRed, "WEAK", Band::Stripes},
    };
    GameObject* colors = Widgets::Object("objColorBar", bar, Vec2(2 * kEnd, kBandHeight));
    GameObject* frame = Widgets::Object("Frame", colors->transform, Vec2(2 * kEnd + 12, kBandHeight + 12));
    heft::Image* frameImage = Widgets::Picture(*frame, nullptr, ScreenPalette::kInk);
    frameImage->cornerRadius = 12;
    for (const Band& b : bands) {
        GameObject* band = Widgets::Object("Band", colors->transform, Vec2(b.to - b.from, kBandHeight));
        Widgets::Rect(*band).SetAnchoredPosition(Vec2((b.from + b.to) / 2, 0));
        Widgets::Picture(*band, nullptr, b.color);
        Mark(*band, b);
    }
    // Ticks at the band edges, standing out over the bar.
    for (float x : {-kYellowEdge, -kGreenEdge, kGreenEdge, kYellowEdge}) {
        GameObject* tick = Widgets::Object("Tick", colors->transform, Vec2(3, kBandHeight + 12));
        Widgets::Rect(*tick).SetAnchoredPosition(Vec2(x, 0));
        Widgets::Picture(*tick, nullptr, ScreenPalette::kInk);
    }
    return colors;
}

// The arrow: a thick white triangle pointing down at the bar, with a dark edge.
heft::RectTransform* Arrow(heft::Transform& bar) {
    GameObject* arrow = Widgets::Object("Arrow", bar, Vec2(44, 44));
    Widgets::Rect(*arrow).SetAnchoredPosition(Vec2(-PowerBar::kArrowEnd, PowerBar::kArrowY));
    Widgets::Picture(*Widgets::Filling("Edge", arrow->transform), "triangle", ScreenPalette::kInk);
    GameObject* face = Widgets::Object("Face", arrow->transform, Vec2(30, 30));
    Widgets::Rect(*face).SetAnchoredPosition(Vec2(0, 4));
    Widgets::Picture(*face, "triangle", ScreenPalette::kWhite);
    return &Widgets::Rect(*arrow);
}

} // namespace

void BuildUIMinigameSlap(const ScreenCanvas& screens) {
    BaseUI* screen = Widgets::ScreenRoot(screens.root, "UIMinigameSlap", false);
    heft::Transform& root = screen->transform();
    auto* hud = screen->gameObject().AddComponent<UIMinigameSlap>();

    const Plate player = NamePlate(root, "objNamePlayer", "YOU", 0, heft::Math::Hex(0x3FCB5A));
    const Plate enemy = NamePlate(root, "objNameEnemy", "Enemy", 1, heft::Math::Hex(0xE8413A));

    // The preview: the damage in gold with its caption over it (both hide with the label).
    GameObject* damage = Widgets::Object("txtDamagePlayer", root, Vec2(700, 90));
    Widgets::Rect(*damage).SetAnchoredPosition(Vec2(0, kPreviewY));
    heft::Label* damageText = Widgets::OutlinedText(*damage, "0", 84, heft::Math::Hex(0xFFD23F));
    GameObject* caption = Widgets::Object("Caption", damage->transform, Vec2(700, 50));
    Widgets::Rect(*caption).SetAnchoredPosition(Vec2(0, 64));
    Widgets::OutlinedText(*caption, "DAMAGE", 40);

    GameObject* bar = Widgets::Object("PowerBar", root, Vec2(2 * PowerBar::kArrowEnd, 2 * PowerBar::kArrowY));
    Widgets::Rect(*bar).SetAnchoredPosition(Vec2(0, kBarY));
    bar->transform.SetLocalScale(heft::Vec3(kBarScale, kBarScale, 1));
    GameObject* colors = ColorBar(bar->transform);
    heft::RectTransform* arrow = Arrow(bar->transform);

    const Widgets::ButtonParts slap = Widgets::RoundedButton(root, UIMinigameSlap::kSlapControl, kSlapButton,
                                                             ScreenPalette::kGreen, "SLAP!");
    Widgets::Rect(*slap.root).SetAnchoredPosition(Vec2(0, kSlapButtonY));
    slap.label->fontSize = 96;
    slap.button->onClick.AddListener([hud] { hud->BtnSlap(); });
    // Its face stamps in at each turn: the button itself takes the tap at once.
    Widgets::StampIn(slap.face->gameObject());

    hud->objColorBar = colors;
    hud->objNamePlayer = player.root;
    hud->objNameEnemy = enemy.root;
    hud->objButtonSlap = slap.root;
    hud->arrow = arrow;
    hud->imgHpPlayer = player.fill;
    hud->imgHpEnemy = enemy.fill;
    hud->txtPlayer = player.text;
    hud->txtEnemy = enemy.text;
    hud->txtDamagePlayer = damageText;
}
