// What the hole game shows through the effect spawner: the upgrade shimmer before play, the
// growth burst in play, "Size Up!" on every change of level, the experience over each capture
// (and effect 4 for a bonus weight), wall debris, and the flash colour of the tuning file.

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/characters/ChangeColorMaterial.h"
#include "game/characters/CharacterModels.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/core/SCR_Pool.h"
#include "game/effects/EffectManager.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/maps/PieceModels.h"
#include "tests/game/hole/HoleFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace heft::test {
namespace {

using Observer::EventDispatcherExtension;

class HoleEffectsTest : public HoleFixture {
protected:
    // The copies of a template showing now.
    static std::vector<GameObject*> Showing(const GameObject* source) {
        std::vector<GameObject*> shown;
        // A null template, or one the pool has no list for, gives an empty result, so tests can
        // ask about effects that never appeared.
        if (const auto* list = source ? SCR_Pool::FindObjectList(*source) : nullptr)
            for (GameObject* o : *list)
                if (o->activeSelf()) shown.push_back(o);
        return shown;
    }
    std::vector<GameObject*> Burst(int id) const {
        // The id is used directly as an index and is not checked, so it must lie within listFx.
        return Showing(effects->listFx[static_cast<std::size_t>(id)]);
    }
    // The texts showing now, as the player reads them.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const GameObject* t : Showing(effects->fxTextExpUI))
            texts.push_back(t->transform.GetChild(0)->gameObject().GetComponent<Label>()->PlainText());
        return texts;
    }
    Transform& Model() { return *player().transform.GetChild(kModelsChild); }
    void ChangeLevel() { EventDispatcherExtension::PostEvent(&manager(), EventID::OnChangeLevel); }
};

TEST_F(HoleEffectsTest, UpgradesShimmerBeforePlayGrowthBurstsInPlayAndEveryChangeSaysSizeUp) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, -8.5f)};
    StartHole(map);
    ASSERT_EQ(Burst(2).size(), 1u) << "set-up posts a change of level before play";
    EXPECT_EQ(Burst(2).front()->transform.Parent(), &Model());
    EXPECT_TRUE(Burst(3).empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{" Size Up!"});

    // Without this wait the set-up's shimmer and text would be counted with those of the next
    // change.
    RunFor(2.5);   // all gone
    ChangeLevel(); // an upgrade bought before the first tap
    EXPECT_EQ(Burst(2).size(), 1u);
    EXPECT_TRUE(Burst(3).empty());
    EXPECT_EQ(Texts().size(), 1u);

    RunFor(2.5);
    // The tap starts play; from here a change of level shows effect 3 on the model in place of
    // effect 2.
    Tap();
    manager().UpExp(5); // past the next threshold: a size level in play
    EXPECT_TRUE(Burst(2).empty());
    ASSERT_EQ(Burst(3).size(), 1u);
    GameObject& growth = *Burst(3).front();
    EXPECT_EQ(growth.transform.Parent(), &Model());
    EXPECT_NEAR(glm::length(growth.transform.Position() - player().transform.Position()), 0.0f, 1e-4f);
    EXPECT_EQ(Texts(), std::vector<std::string>{" Size Up!"});
    RunFor(0.5);
    // Compared in world scale because the burst is a child of the model.
    EXPECT_NEAR(growth.transform.LossyScale().x, Model().LossyScale().x, 1e-4f) << "as big as he is";
}

TEST_F(HoleEffectsTest, EachCaptureFloatsItsExperienceAndABonusWeightAlsoGlows) {
    MapData map = EmptyMap();
    // Two weights lie close together at z -3.5 and the third is far off at z 8, so exactly two
    // experience texts are expected.
    map.weights = {Weight(1, -0.5f, -3.5f), Weight(0, 0.5f, -3.5f, true), Weight(0, 0, 8)};
    // Saved before StartHole so that the set-up reads this level.
    PlayerPrefSave::LevelSize(1);
    StartHole(map);
    RunFor(0.35); // the first search has seen both, and they have arrived
    std::vector<std::string> texts;
    for (const std::string& t : Texts())
        if (t.starts_with("+")) texts.push_back(t); // not the set-up's "Size Up!"
    // Both lists are sorted, so the order of the two captures does not matter.
    std::sort(texts.begin(), texts.end());
    const float power = content.dataGame.DataUpgrade[0].Power;
    const auto shown = [&](int kind) -> std::string {
        // The text is the weight's exp times the first upgrade's power: an exp of 2 at power 1.5
        // gives 3 before formatting. The bonus weight is expected to show the same plain product
        // as any other of its kind.
        return "+" + DecimalText::Format(content.DataWeight[static_cast<std::size_t>(kind)].exp * power, 7);
    };
    std::vector<std::string> expected{shown(0), shown(1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(Burst(4).size(), 1u) << "the bonus weight";
    EXPECT_NEAR(glm::length(Burst(4).front()->transform.Position() - cone().transform().Position()), 0.0f,
                1e-4f);
    // With no parent, the glow stays where it appeared when the player moves on.
    EXPECT_EQ(Burst(4).front()->transform.Parent(), nullptr);
}

TEST_F(HoleEffectsTest, ABrokenWallLeavesDebrisOfItsSizeAndColour) {
    MapData map = EmptyMap();
    map.weights = {Weight(0, 0, -8.5f)};
    MapWall wall;
    wall.level = 1;
    wall.z = -3;
    map.walls = {wall};
    PlayerPrefSave::LevelSize(1);
    StartHole(map);
    Tap();
    input->QueueDown(Vec2(540, 500));
    Step();
    // The drag is held for at most 90 frames, about 1.5 s, and ends with the first debris. If the
    // wall is never reached, the size check below fails.
    for (int i = 0; i < 90 && Showing(effects->fxDestroyWall).empty(); ++i) {
        input->QueueMove(Vec2(540, 800)); // up the screen: towards the wall
        Step();
    }
    const std::vector<GameObject*> debris = Showing(effects->fxDestroyWall);
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(debris.front()->transform.LocalScale(), Vec3(MapData::WallScale(1)));
    EXPECT_NEAR(debris.front()->transform.Position().z, -3.0f, 0.01f);
    // The debris gets two frames to emit before its chunks are counted.
    Step(2);
    const auto* chunks =
        debris.front()->transform.Find("Chunks")->gameObject().GetComponent<ParticleSystem>();
    // The colour is looked up by the wall's level, here 1, just as the debris scale is.
    EXPECT_EQ(chunks->main.startPalette.colors[0], Math::Hex(PieceModels::WallColor(1)));
    EXPECT_GT(chunks->ParticleCount(), 0);
}

TEST_F(HoleEffectsTest, ThePlayersBodyFlashesInTheTuningFilesColour) {
    // Set before StartHole, so that the player is set up with this colour.
    content.hole.flashColor = Color(0.1f, 0.9f, 0.2f, 1);
    StartHole(EmptyMap());
    std::vector<ChangeColorMaterial*> flashes;
    player().GetComponentsInChildren(flashes, true);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(flashes.empty());
    for (const ChangeColorMaterial* f : flashes)
        EXPECT_EQ(f->colorChange, content.hole.flashColor);
}

} // namespace
} // namespace heft::test
