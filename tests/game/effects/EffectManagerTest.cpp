// The effect spawner with the game's own effect templates: bursts by number, wall debris and
// the floating texts, all from the pool and back to it; texts framed round a character rise to
// spots of their fan, clear of him, of one another and of the controls, and go along with him.

#include "game/effects/EffectManager.h"

#include "app/SystemTable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleRenderer.h"
#include "game/core/SCR_Pool.h"
#include "game/effects/IconScale.h"
#include "game/scenes/PersistentScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TextCanvas.h"

#include <string>
#include <vector>

namespace heft::test {
namespace {

class EffectManagerTest : public EngineFixture {
protected:
    // The scene builder runs only inside BuildPersistent, so `effects` is null until then and set
    // before the test body starts. The closing Step gives the new objects their first frame before
    // a test spawns something.
    EffectManagerTest() {
        SystemSetup systems = SystemSetup::Presentation(false);
        systems.tweens = true;
        InstallSystems(engine(), std::move(systems));
        engine().scenes.Register(0, "Persistent", [this](Scene& scene) {
            effects = AddEffectManager(scene);
            GiveTextCanvas(*effects);
            // World points reach the canvas through this camera, so its place decides where a text
            // lands: a point on the z axis in front of it shows in the middle.
            GameObject* camera = CreateGameObject("Main Camera");
            camera->AddComponent<Camera>();
            camera->transform.SetPosition(Vec3(0, 0, -10)); // looking along +z at the origin
        });
        engine().scenes.BuildPersistent();
        Step();
    }

    // The floating texts now on the overlay, shown or not.
    std::vector<GameObject*> Texts() const {
        std::vector<GameObject*> texts;
        for (Transform* t : effects->textLayer->Children())
            texts.push_back(&t->gameObject());
        return texts;
    }
    // A text is two objects: the root holds the place on the overlay, and its first child carries
    // the label and does the rising. Height and sideways drift are therefore read from the child.
    static const Label& TextOf(const GameObject& text) {
        return *text.transform.GetChild(0)->gameObject().GetComponent<Label>();
    }

    EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, TheExperienceTextShowsItsAmountInShortGeneralForm) {
    const struct {
        // Trailing zeros are dropped and float noise is rounded away: 3 * 1.2f is not exactly 3.6
        // but still shows as +3.6.
        float value;
        const char* shown;
    } cases[] = {{2.5f, "+2.5"}, {10, "+10"}, {3 * 1.2f, "+3.6"}, {4500, "+4500"}, {0.1f, "+0.1"}};
    for (const auto& c : cases) {
        effects->SpawnFxTextExpUI(Vec3(0.0f), c.value);
        const GameObject& text = *Texts().back();
        EXPECT_EQ(TextOf(text).text, c.shown);
    }
    effects->SpawnFxTextLevelUp(Vec3(0.0f));
    EXPECT_EQ(TextOf(*Texts().back()).text, "<color=#38F6E1> Size Up!");
    EXPECT_EQ(TextOf(*Texts().back()).PlainText(), " Size Up!");
}

TEST_F(EffectManagerTest, TheDamageTextReadsAsTheDuelsOtherFigures) {
    // Small figures are rounded to whole numbers, 2.64 to 3, and thousands are shortened to one
    // decimal with a comma, 12345.6 to 12,3K. The minus sign is written even before 0.
    const struct {
        float damage;
        const char* shown;
    } cases[] = {{71.68807f, "-72"}, {2.64f, "-3"}, {12345.6f, "-12,3K"}, {0, "-0"}};
    for (const auto& c : cases) {
        effects->SpawnFxTextDamage(Vec3(0.0f), c.damage);
        EXPECT_EQ(TextOf(*Texts().back()).text, c.shown) << c.damage;
    }
}

TEST_F(EffectManagerTest, FramedTextsRiseToSpotsClearOfHimOfOneAnotherAndOfTheControls) {
    const Vec2 canvas = effects->textCanvas->size();
    const auto toCanvas = [canvas](const Rect& viewport) {
        // A viewport runs from 0 to 1 and the canvas is measured from its centre, so 0.5 becomes 0
        // and the clear area's right edge, 0.95, becomes 0.45 of the canvas width.
        return Rect{(viewport.min - 0.5f) * canvas, (viewport.max - 0.5f) * canvas};
    };
    const Rect him{{0.45f, 0.4f}, {0.55f, 0.52f}}; // the view's centre, his chest, lies on him
    const Rect clear{{0.05f, 0.05f}, {0.95f, 0.72f}};
    effects->FrameTexts(him, clear);
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    // Where each text showing ends its rise: its anchored position plus its label's offset.
    const auto landed = [this] {
        std::vector<Rect> rects;
        for (GameObject* text : Texts()) {
            // Copies resting in the pool stay on the overlay switched off; counting them would
            // report overlaps that do not show.
            if (!text->activeSelf()) continue;
            const Vec2 at = text->GetComponent<RectTransform>()->anchoredPosition() +
                            Vec2(text->transform.GetChild(0)->LocalPosition());
            const Vec2 half = TextOf(*text).preferredSize() * 0.5f;
            rects.push_back({at - half, at + half});
        }
        return rects;
    };
    // Six experience texts and the level-up one start on the same frame from the same point, the
    // case in which they would pile up if each did not get its own spot.
    for (int i = 0; i < 6; ++i)
        effects->SpawnFxTextExpUI(Vec3(0, 0, 5), 1.5f * float(i + 1)); // one search's catch, all at once
    effects->SpawnFxTextLevelUp(Vec3(0, 0, 5));
    RunFor(0.95); // all but the end of the rise
    const std::vector<Rect> texts = landed();
    ASSERT_EQ(texts.size(), 7u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(overlap(texts[i], toCanvas(him))) << "text " << i << " over him";
        EXPECT_TRUE(texts[i].min.x >= toCanvas(clear).min.x && texts[i].max.x <= toCanvas(clear).max.x &&
                    texts[i].max.y <= toCanvas(clear).max.y)
            << "text " << i << " under a control";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(texts[i], texts[j])) << "texts " << j << " and " << i << " stacked";
    }

    // More than the fan holds: the oldest make way, the rest still never stack.
    RunFor(0.2);
    // Thirty is more than the sixteen copies of one text that may show, and the fan may hold fewer
    // still, so the test asks only for at least four and for no overlap.
    for (int i = 0; i < 30; ++i)
        effects->SpawnFxTextExpUI(Vec3(0, 0, 5), 1234.5f);
    RunFor(0.95);
    const std::vector<Rect> crowd = landed();
    EXPECT_GE(crowd.size(), 4u);
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(crowd[i], crowd[j])) << "texts " << j << " and " << i << " stacked";

    // He moves on screen (the camera held at the map's edge): the texts go with him.
    effects->SpawnFxTextExpUI(Vec3(0, 0, 5), 7);
    GameObject* text = nullptr;
    // A reused copy keeps its old place among the children, so the new text need not be the last
    // one and is found by what it says.
    for (GameObject* shown : Texts())
        if (shown->activeSelf() && TextOf(*shown).text == "+7") text = shown;
    ASSERT_TRUE(text);
    const Vec2 before = text->GetComponent<RectTransform>()->anchoredPosition();
    // The frame moves up by a tenth of the view, and the text already showing must move by the
    // same share of the canvas height at once, without a frame in between.
    effects->FrameTexts({him.min + Vec2(0, 0.1f), him.max + Vec2(0, 0.1f)}, clear);
    EXPECT_NEAR(text->GetComponent<RectTransform>()->anchoredPosition().y - before.y, 0.1f * canvas.y, 1e-2f);

    // Released, a text rises straight up as before.
    effects->ReleaseTexts();
    RunFor(1.1);
    effects->SpawnFxTextExpUI(Vec3(0, 0, 5), 1);
    RunFor(0.95);
    ASSERT_EQ(landed().size(), 1u);
    for (GameObject* shown : Texts()) {
        if (!shown->activeSelf()) continue;
        EXPECT_EQ(shown->transform.GetChild(0)->LocalPosition().x, 0.0f) << "straight up";
    }
}

TEST_F(EffectManagerTest, AWorldPointAtTheViewsCentreLandsAtTheCanvasCentre) {
    effects->SpawnFxTextExpUI(Vec3(0, 0, 5), 1);
    const Vec2 at = Texts().back()->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    // A point up and to the right of it lands up and to the right of the centre.
    effects->SpawnFxTextExpUI(Vec3(1, 1, 0), 1);
    const Vec2 off = Texts().back()->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_GT(off.x, 0.0f);
    EXPECT_GT(off.y, 0.0f);
}

TEST_F(EffectManagerTest, TextsRiseAndFadeEachOnItsOwnAndGoBackToThePool) {
    // The two texts start 0.5 s apart, so one moment shows them at different ages: at 0.9 s the
    // first is fading and the second, 0.4 s old, is still solid; at 1.05 s the first has gone back
    // and the second remains.
    effects->SpawnFxTextExpUI(Vec3(0.0f), 1);
    RunFor(0.5);
    effects->SpawnFxTextExpUI(Vec3(0.0f), 2); // the first is still rising: a second copy
    ASSERT_EQ(Texts().size(), 2u);
    GameObject* first = Texts()[0];
    GameObject* second = Texts()[1];
    EXPECT_EQ(effects->ActiveEffects(), 2);
    const Transform& rising = *first->transform.GetChild(0);
    EXPECT_GT(rising.LocalPosition().y, 40.0f);
    EXPECT_LT(rising.LocalPosition().y, 90.0f);
    EXPECT_EQ(TextOf(*first).color.w, 1.0f); // fading starts 0.7 s in

    RunFor(0.4);
    EXPECT_LT(TextOf(*first).color.w, 0.6f);
    EXPECT_EQ(TextOf(*second).color.w, 1.0f);
    RunFor(0.15);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    RunFor(0.5);
    EXPECT_EQ(effects->ActiveEffects(), 0);

    effects->SpawnFxTextExpUI(Vec3(0.0f), 3); // a free copy is taken again, from the bottom
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_TRUE(first->activeSelf());
    // The free copy must come back with its height and colour reset, or the new text would start
    // high up and faded.
    EXPECT_EQ(first->transform.GetChild(0)->LocalPosition().y, 0.0f);
    EXPECT_EQ(TextOf(*first).color, Color(1.0f));
}

TEST_F(EffectManagerTest, ATextTheFlushedPoolNoLongerListsIsDestroyedWhenItsRiseEnds) {
    // The first text is allowed to finish so that the second takes its copy from the pool. The
    // flush then empties the pool's list while that copy is rising, and with no list to go back to
    // it has to be destroyed, or it would stay on the overlay unused.
    effects->SpawnFxTextExpUI(Vec3(0.0f), 1);
    RunFor(1.2);
    effects->SpawnFxTextExpUI(Vec3(0.0f), 1);
    SCR_Pool::Flush(); // the next game begins while it rises
    RunFor(1.2);
    EXPECT_TRUE(Texts().empty()) << "the overlay keeps no copies the pool has forgotten";
    effects->SpawnFxTextExpUI(Vec3(0.0f), 1);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(EffectManagerTest, BurstsGoWhereTheyAreAskedAndSwitchThemselvesOff) {
    GameObject* hitPoint = CreateGameObject("HitPoint");
    hitPoint->transform.SetPosition(Vec3(3, 1, 2));
    GameObject* player = CreateGameObject("Player");
    player->transform.SetPosition(Vec3(-4, 0, 0));
    // The scale of 2 lets the test tell an effect that takes its parent's size from one that only
    // sits at its place.
    player->transform.SetLocalScale(Vec3(2.0f));

    // Without a parent it is only moved: it stays a root, where the pool made it.
    GameObject* hit = effects->SpawnFx(0, hitPoint->transform);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->transform.Parent(), nullptr);
    EXPECT_EQ(hit->transform.Position(), Vec3(3, 1, 2));
    // With one it goes under it, at the target's place.
    GameObject* growth = effects->SpawnFx(3, player->transform, &player->transform);
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->transform.Parent(), &player->transform);
    EXPECT_NEAR(glm::length(growth->transform.Position() - Vec3(-4, 0, 0)), 0.0f, 1e-5f);
    Step(2);
    EXPECT_NEAR(growth->transform.LossyScale().x, 2.0f, 1e-5f) << "it grows with the one it is on";
    std::vector<ParticleSystem*> systems;
    hit->GetComponentsInChildren(systems);
    int particles = 0;
    for (const ParticleSystem* s : systems)
        particles += s->ParticleCount();
    EXPECT_GT(particles, 10);
    EXPECT_EQ(effects->ActiveEffects(), 2);

    RunFor(2.1);
    EXPECT_FALSE(hit->activeSelf());
    EXPECT_FALSE(growth->activeSelf());
    EXPECT_EQ(effects->ActiveEffects(), 0);
    EXPECT_EQ(effects->SpawnFx(0, Vec3(0.0f), nullptr), hit) << "the same copy again";
}

TEST_F(EffectManagerTest, EveryNumberedEffectBurstsAndAnUnknownNumberIsANamedError) {
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE("effect " + std::to_string(id));
        GameObject* fx = effects->SpawnFx(id, Vec3(0.0f), nullptr);
        ASSERT_NE(fx, nullptr);
        // Particles appear as frames run, so a burst is counted only after two of them.
        Step(2);
        std::vector<ParticleSystem*> systems;
        fx->GetComponentsInChildren(systems);
        int particles = 0;
        for (const ParticleSystem* s : systems)
            particles += s->ParticleCount();
        EXPECT_GT(particles, 10);
    }
    // Valid numbers run from 0 to 4, so 5 is the first past the end: it spawns nothing, returns
    // null and logs the number. The capture starts here to leave out messages from the loop above.
    LogCapture log;
    EXPECT_EQ(effects->SpawnFx(5, Vec3(0.0f), nullptr), nullptr);
    EXPECT_TRUE(log.Contains("there is no effect 5 (5 effects)"));
}

TEST_F(EffectManagerTest, NoMoreThanSixteenCopiesOfAnEffectShowAndTheOldestMakesRoomFirst) {
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 20; ++i) {
        // Ten frames separate the first sixteen from the rest, so a copy that starts over, at
        // height 0, can be told from one still rising.
        if (i == 16) Step(10); // the first sixteen are on their way
        spawned.push_back(effects->SpawnFx(3, Vec3(0.0f), nullptr));
        effects->SpawnFxTextExpUI(Vec3(0.0f), float(i));
    }
    // The limit is per template: the effect and the text each keep 16 copies, which makes 32
    // showing together.
    EXPECT_EQ(SCR_Pool::FindObjectList(*effects->listFx[3])->size(), EffectManager::kMaxShowing);
    EXPECT_EQ(Texts().size(), EffectManager::kMaxShowing);
    EXPECT_EQ(effects->ActiveEffects(), int(2 * EffectManager::kMaxShowing));
    // The 17th to 20th took the places of the first four, in turn, and start over.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spawned[static_cast<std::size_t>(16 + i)], spawned[static_cast<std::size_t>(i)]);
    // Text 19 took slot 19 - 16 = 3, while slot 4 was not reached and still shows its first
    // figure.
    EXPECT_EQ(TextOf(*Texts()[3]).text, "+19");
    EXPECT_EQ(TextOf(*Texts()[4]).text, "+4");
    EXPECT_EQ(Texts()[0]->transform.GetChild(0)->LocalPosition().y, 0.0f);
    EXPECT_GT(Texts()[5]->transform.GetChild(0)->LocalPosition().y, 0.0f);
}

TEST_F(EffectManagerTest, WallDebrisTakesTheWallsSizeAndColours) {
    // In this colour blue is the largest part, F5 against A5 and 42, and scaling all parts by one
    // factor keeps it so; that is what the loop checks on each chunk.
    const Color brick = Math::Hex(0x42A5F5);
    effects->SpawnFxDestroyWall(Vec3(5, 1.3f, 5), Vec3(1.69f), brick);
    const std::vector<GameObject*>* copies = SCR_Pool::FindObjectList(*effects->fxDestroyWall);
    ASSERT_TRUE(copies && copies->size() == 1);
    GameObject* debris = copies->front();
    EXPECT_EQ(debris->transform.LocalScale(), Vec3(1.69f));
    EXPECT_EQ(debris->transform.Position(), Vec3(5, 1.3f, 5));
    Step(2);
    const auto* chunks = debris->transform.Find("Chunks")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_GT(chunks->ParticleCount(), 20);
    for (const Particle& p : chunks->particles()) {
        const Color c = p.startColor;
        // The brick's blue, darker or lighter: never another hue.
        EXPECT_GT(c.z, c.x);
        EXPECT_GT(c.z, c.y);
    }
}

TEST_F(EffectManagerTest, CoinsBurstOutAndArePulledIntoTheirCounterWhichBumps) {
    // The target is a small counter: its place on the canvas is where the coins are drawn to, and
    // the icon under it carries the IconScale whose growth is measured below.
    GameObject* pill = CreateGameObject("ObjMoney", effects->textLayer);
    pill->AddComponent<RectTransform>()->SetAnchoredPosition(Vec2(-400, 800));
    GameObject* icon = CreateGameObject("Coin", &pill->transform);
    icon->AddComponent<RectTransform>();
    icon->AddComponent<IconScale>();
    Step();
    effects->SpawnCoinFly(Vec2(0, -300), pill->transform);
    const std::vector<GameObject*>* copies = SCR_Pool::FindObjectList(*effects->fxCoinFly);
    ASSERT_TRUE(copies && copies->size() == 1);
    GameObject* coins = copies->front();
    EXPECT_EQ(coins->transform.Parent(), effects->textLayer);
    const auto* system = coins->GetComponent<ParticleSystem>();
    Step(2);
    EXPECT_GT(system->ParticleCount(), 10);
    EXPECT_TRUE(coins->GetComponent<UiParticleRenderer>()->enabled());

    // The bump passes, so the largest scale seen is kept rather than the last one. The 150 frames
    // also give the coins time to fly in and vanish.
    float biggest = 1;
    for (int i = 0; i < 150; ++i) {
        Step();
        biggest = std::max(biggest, icon->transform.LocalScale().x);
    }
    EXPECT_GT(biggest, 1.05f) << "the counter bumped as the coins landed";
    EXPECT_EQ(system->ParticleCount(), 0) << "every coin went into it";
    RunFor(1.2);
    EXPECT_FALSE(coins->activeSelf()) << "back to the pool";
}

TEST_F(EffectManagerTest, TheDumpCountsTheEffectsShowing) {
    effects->SpawnFx(1, Vec3(0.0f), nullptr);
    effects->SpawnFxTextExpUI(Vec3(0.0f), 5);
    // The figure counts bursts and texts together, one of each here, and falls to 0 once both have
    // switched themselves off.
    EXPECT_EQ(engine().Dump()["game"]["effects"], 2);
    RunFor(2.1);
    EXPECT_EQ(engine().Dump()["game"]["effects"], 0);
}

} // namespace
} // namespace heft::test
