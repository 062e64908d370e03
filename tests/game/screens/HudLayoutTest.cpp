// The hole game's screen before play, on a 9:16 screen, a tall one (9:20) and a wide one (3:4),
// entered at a level that offers the upgrades: the three cards are large touch targets inside
// the safe margins that overlap no other control and no part of the start hint, and none of
// them hides the strongman, the timer at his feet or the weights in front of him.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/GameSetup.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/maps/ItemWeight.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIController.h"
#include "game/screens/UIMiniGameAttackHole.h"
#include "tests/game/core/CoreFixture.h"

#include <nlohmann/json.hpp>

namespace heft::test {
namespace {

constexpr int kLevel = 3; // not the first level, not a bonus level: the upgrades show
constexpr const char* kCards[] = {"ButtonTimer", "ButtonSize", "ButtonMuscle"};

struct Shape {
    const char* name;
    int width, height; // pixels
};

// A rectangle in screen pixels, origin top-left.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    void Add(const Vec2& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Vec2 Size() const { return max - min; }
};

// A rectangle of the dump's `ui` list ([left, top, width, height] in its canvas's units) in
// screen pixels, `scale` pixels to a unit.
Box FromDump(const nlohmann::json& rect, float scale) {
    const Vec2 at(rect[0].get<float>(), rect[1].get<float>());
    const Vec2 size(rect[2].get<float>(), rect[3].get<float>());
    Box box;
    box.Add(at * scale);
    box.Add((at + size) * scale);
    return box;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

class HudLayoutTest : public CoreFixture, public ::testing::WithParamInterface<Shape> {
protected:
    HudLayoutTest() {
        engine().screen = Screen{GetParam().width, GetParam().height};
        GameLaunch launch;
        launch.testLevel = kLevel;
        StartGame(launch);
        // Until the hole game has loaded and the cards have stamped in.
        for (int frame = 0; frame < 60 * 12 && !CardsShown(); ++frame)
            Step();
        RunFor(1);
    }

    // The hole game's screen shows with its cards, the loading screen gone.
    bool CardsShown() {
        const UIController* controller = UIController::instance;
        if (!controller || !GameAttackHoleManager::instance) return false;
        const nlohmann::json screens = engine().Dump()["game"]["screens"];
        return screens.value("UIMiniGameAttackHole", false) && !screens.value("UILoading", true) &&
               controller->UIMiniGameAttackHole->groupBtnUpgrade->activeInHierarchy();
    }

    float Scale() const { return UIController::instance->canvas->scaleFactor(); }

    // Every drawn graphic of the dump's `ui` list by name, in screen pixels (the dump gives the
    // screens' canvas units).
    std::vector<std::pair<std::string, Box>> Drawn() {
        std::vector<std::pair<std::string, Box>> drawn;
        const nlohmann::json dump = engine().Dump();
        for (const nlohmann::json& item : dump["ui"])
            drawn.emplace_back(item["name"].get<std::string>(), FromDump(item["rect"], Scale()));
        return drawn;
    }
    Box Find(const std::string& name) {
        for (const auto& [n, box] : Drawn())
            if (n == name) return box;
        ADD_FAILURE() << name << " is not drawn";
        return {};
    }

    Vec2 OnScreen(const Vec3& world) {
        const Vec3 p = Camera::main(engine())->WorldToScreenPoint(world);
        return Vec2(p.x, static_cast<float>(engine().screen.height) - p.y);
    }
    // The strongman's meshes (not his vision cone) as the camera sees them.
    Box Strongman() {
        std::vector<MeshRenderer*> renderers;
        GameAttackHoleManager::instance->Player->gameObject().GetComponentsInChildren(renderers);
        Box box;
        for (const MeshRenderer* r : renderers) {
            if (!r->mesh || r->gameObject().GetComponentInParent<FieldOfView>()) continue;
            const Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                 corner & 4 ? hi.z : lo.z);
                box.Add(OnScreen(r->transform().TransformPoint(local)));
            }
        }
        return box;
    }
};

TEST_P(HudLayoutTest, TheCardsAreLargeInsideTheMarginsAndHideNoControlNorTheStrongmanNorTheWeightsByHim) {
    ASSERT_TRUE(CardsShown()) << "the upgrades show on level " << kLevel;

    const float scale = Scale();
    const Vec2 canvas =
        Vec2(static_cast<float>(engine().screen.width), static_cast<float>(engine().screen.height)) / scale;
    std::vector<Box> cards;
    for (const char* name : kCards) {
        const Box card = Find(name);
        cards.push_back(card);
        EXPECT_GE(card.Size().x / scale, 300) << name;
        EXPECT_GE(card.Size().y / scale, 140) << name;
        // The safe margins, in canvas units (with half a unit for rounding).
        EXPECT_GE(card.min.x / scale, ScreenCanvas::kSide - 0.5f) << name << card;
        EXPECT_LE(card.max.x / scale, canvas.x - ScreenCanvas::kSide + 0.5f) << name << card;
        EXPECT_LE(card.max.y / scale, canvas.y - ScreenCanvas::kBottom + 0.5f) << name << card;
    }

    // No other control under a card, and no part of the start hint (hand and text).
    for (const auto& [name, box] : Drawn()) {
        const bool control = name.rfind("Button", 0) == 0 || name.rfind("Btn", 0) == 0 ||
                             name == "OpenSetting" || name == "Hand" || name == "TapToStart";
        if (!control || std::find(std::begin(kCards), std::end(kCards), name) != std::end(kCards)) continue;
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_FALSE(box.Overlaps(cards[i])) << name << box << " under " << kCards[i] << cards[i];
    }
    ASSERT_TRUE(UIController::instance->UIMiniGameAttackHole->objTut->activeInHierarchy());
    Find("TapToStart");

    // The strongman, the timer at his feet and the weights within a few steps of him.
    const Box strongman = Strongman();
    ASSERT_GT(strongman.Size().y, 0);
    std::vector<std::pair<std::string, Box>> sights = {{"the strongman", strongman}};
    const auto* hole = GameAttackHoleManager::instance;
    ASSERT_TRUE(hole->objTimer->activeInHierarchy());
    // The timer is on the hole game's own canvas: its entries are in that canvas's units.
    const float holeScale = hole->objTimer->GetComponentInParent<Canvas>()->scaleFactor();
    const nlohmann::json dump = engine().Dump();
    for (const nlohmann::json& item : dump["ui"])
        if (item["name"] == "Ring") sights.emplace_back("the timer", FromDump(item["rect"], holeScale));
    ASSERT_EQ(sights.size(), 2u) << "one timer ring";
    std::vector<ItemWeight*> weights;
    hole->objMap->GetComponentsInChildren(weights);
    const Vec3 feet = hole->Player->Position();
    for (const ItemWeight* weight : weights) {
        const Vec3 at = weight->transform().Position();
        if (glm::length(Vec2(at.x - feet.x, at.z - feet.z)) > 6) continue;
        Box box;
        box.Add(OnScreen(at));
        box.max += Vec2(1);
        sights.emplace_back("a weight", box);
    }
    EXPECT_GT(sights.size(), 2u) << "weights by him on level " << kLevel;
    for (const auto& [what, box] : sights)
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_FALSE(box.Overlaps(cards[i])) << kCards[i] << cards[i] << " hides " << what << box;
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayoutTest,
                         ::testing::Values(Shape{"Portrait9x16", 1080, 1920}, Shape{"Tall9x20", 864, 1920},
                                           Shape{"Wide3x4", 1080, 1440}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace heft::test
