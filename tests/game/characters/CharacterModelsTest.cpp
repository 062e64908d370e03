// The body models and the outfit switch: the layout the hole game reads, the skin variants
// shown one at a time, the outfit of the player and of the others from the tables, templates
// that stay wired when copied, and the reddish flash on skin and shirt only.

#include "game/characters/CharacterModels.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/characters/ChangeColorMaterial.h"
#include "game/characters/HumanoidControllers.h"
#include "game/characters/OutfitCharater.h"
#include "game/characters/SkinManager.h"
#include "game/characters/SkinVariant.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerPrefSave.h"
#include "game/hole/PlayerMove.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <array>
#include <optional>

namespace heft::test {
namespace {

// The helpers find a character's parts by position: child 1 holds the models, and a model's index
// there is its muscle tier. A change to that layout in BuildCharacter breaks the helpers here
// before it breaks what the tests are about.
class CharacterModelsTest : public EngineFixture {
protected:
    // A character built the way the scene builders do it: inside a batch.
    GameObject* Build(bool isPlayer, const CharacterLook& look = {}, bool flashes = false) {
        engine().world.BeginBatch();
        GameObject* c =
            BuildCharacter("Player", nullptr, isPlayer, look, HumanoidControllers::Walker(), flashes);
        engine().world.EndBatch();
        return c;
    }
    static std::vector<GameObject*> Models(const GameObject& character) {
        std::vector<GameObject*> models;
        for (Transform* t : character.transform.GetChild(1)->Children())
            models.push_back(&t->gameObject());
        return models;
    }
    // Which models are shown, as their indices.
    static std::vector<int> Shown(const GameObject& character) {
        std::vector<int> shown;
        const std::vector<GameObject*> models = Models(character);
        // activeSelf looks at the model's own switch and not at its parents, so the answer is the
        // same for a character that is itself hidden.
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The tests read the outfit straight after this call without a Step, so they rely on listeners
    // doing their work inside PostEvent.
    static void Post(EventID topic) { Observer::EventDispatcher::Instance().PostEvent(topic); }
    // The shown variant of each list (-1 when none is), face, hair, trousers, beard.
    static std::array<int, 4> Skin(const SkinManager& skins) {
        const auto one = [](const std::vector<GameObject*>& list) {
            int shown = -1;
            // An index is taken only while shown is -1, so once a second active entry has made it
            // -2 it stays there. With entries 0 and 2 active it goes -1, 0, -2. A part drawn twice
            // therefore fails the comparison instead of passing as its first variant.
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2; // -2: several
            return shown;
        };
        return {one(skins.objFace), one(skins.objHair), one(skins.objTrouser), one(skins.objBeard)};
    }
};

TEST_F(CharacterModelsTest, TheCharacterHoldsOneAnimatedModelPerTierAtChildOne) {
    GameObject* c = Build(true);
    ASSERT_EQ(c->transform.ChildCount(), 2);
    EXPECT_EQ(c->transform.GetChild(0)->gameObject().name, "Body");
    EXPECT_EQ(c->transform.GetChild(0)->ChildCount(), 0);
    EXPECT_EQ(c->transform.GetChild(1)->gameObject().name, "Models");
    const std::vector<GameObject*> models = Models(*c);
    ASSERT_EQ(models.size(), static_cast<std::size_t>(kMuscleTiers));
    const auto* outfit = c->GetComponent<OutfitCharater>();
    ASSERT_NE(outfit, nullptr);
    // The order counts as well as the contents, because a tier is used as an index into this list.
    EXPECT_EQ(outfit->modelChar, models);
    EXPECT_TRUE(outfit->isPlayer);
    float lastWidth = 0;
    for (int tier = 0; tier < kMuscleTiers; ++tier) {
        SCOPED_TRACE(tier);
        GameObject& model = *models[static_cast<std::size_t>(tier)];
        EXPECT_EQ(model.name, "Muscle" + std::to_string(tier));
        const auto* animator = model.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // This compares pointers, so Walker() has to hand out one shared controller, not a new one
        // for each call.
        EXPECT_EQ(animator->controller(), HumanoidControllers::Walker().get());
        const auto* skins = model.GetComponent<SkinManager>();
        ASSERT_NE(skins, nullptr);
        // The counts the content loader checks skin ids against.
        EXPECT_EQ(skins->objFace.size(), static_cast<std::size_t>(kSkinVariants.face));
        EXPECT_EQ(skins->objHair.size(), static_cast<std::size_t>(kSkinVariants.hair))
            << "three styles and bald";
        EXPECT_EQ(skins->objTrouser.size(), static_cast<std::size_t>(kSkinVariants.trouser));
        EXPECT_EQ(skins->objBeard.size(), static_cast<std::size_t>(kSkinVariants.beard));
        for (const auto* list : {&skins->objFace, &skins->objHair, &skins->objTrouser, &skins->objBeard})
            for (const GameObject* variant : *list)
                EXPECT_TRUE(variant->transform.IsChildOf(model.transform)) << variant->name;

        // Standing: the feet on the floor, the top of the skull within the height class, and
        // every tier broader across the shoulders than the one before.
        std::vector<MeshRenderer*> pieces;
        model.GetComponentsInChildren(pieces);
        // The limits start far outside any body, so the first vertex replaces them. If no vertex
        // fell in the shoulder slab, right - left would stay at -2e9 and the width check below
        // would fail.
        float low = 1e9f, skullTop = -1e9f, left = 1e9f, right = -1e9f;
        for (const MeshRenderer* r : pieces) {
            const Mat4& m = r->transform().LocalToWorldMatrix();
            for (const MeshVertex& v : r->mesh->vertices()) {
                // The 1 in the fourth place makes the matrix apply its translation too, which puts
                // the point in world space, where the floor is at y = 0.
                const Vec3 p(m * Vec4(v.position, 1));
                low = std::min(low, p.y);
                if (r->gameObject().name == "Skull") skullTop = std::max(skullTop, p.y);
                // The width counts vertices between 1.3 and 1.6 high, not whole pieces. A piece
                // that spans the slab with its vertices above and below it adds nothing.
                if (p.y > 1.3f && p.y < 1.6f) {
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                }
            }
        }
        EXPECT_NEAR(low, 0.0f, 0.005f);
        EXPECT_GT(skullTop, 1.8f);
        EXPECT_LT(skullTop, 2.0f);
        // Each tier must be over a tenth broader than the last: from a width w at tier 0, tier 1
        // needs more than 1.1w and tier 2 more than 1.21w. lastWidth starts at 0, so tier 0 just
        // needs some width.
        EXPECT_GT(right - left, lastWidth * 1.1f);
        lastWidth = right - left;
    }
}

TEST_F(CharacterModelsTest, SetSkinShowsExactlyTheNamedVariantOfEachPart) {
    GameObject* c = Build(true);
    auto& skins = *Models(*c)[2]->GetComponent<SkinManager>();
    EXPECT_EQ(Skin(skins), (std::array<int, 4>{0, 0, 0, 0})) << "built wearing variant 0 of everything";
    // The numbers stand in the order face, hair, trousers, beard, and -1 under shown means that
    // nothing of the part is visible. An id of -1 and an id equal to the list's size both hide the
    // part. The rows run in turn on the same model, so each starts from what the one before left.
    struct {
        std::array<int, 4> ids, shown;
    } const cases[] = {
        {{2, 1, 1, 2}, {2, 1, 1, 2}},     {{1, 3, 2, 0}, {1, 3, 2, 0}}, // hair 3: bald
        {{3, 4, 3, 3}, {-1, -1, -1, -1}}, // one past the end of each list hides all of it
        {{-1, 0, -1, 1}, {-1, 0, -1, 1}}, {{0, 2, 0, 1}, {0, 2, 0, 1}}, // and a hidden part comes back
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.ids));
        skins.SetSkin(k.ids[0], k.ids[1], k.ids[2], k.ids[3]);
        EXPECT_EQ(Skin(skins), k.shown);
        // The legs of each pair of trousers hang from the leg bones and go with it.
        for (const GameObject* trousers : skins.objTrouser) {
            const auto* spread = trousers->GetComponent<SkinVariant>();
            ASSERT_NE(spread, nullptr);
            // With no pieces the loop below would pass without checking anything.
            ASSERT_FALSE(spread->pieces.empty());
            for (const GameObject* piece : spread->pieces) {
                EXPECT_EQ(piece->activeSelf(), trousers->activeSelf()) << piece->name;
                // Since a piece is not below the trousers in the tree, hiding the trousers object
                // does not hide it. Its own switch has to be set, which is why the check above
                // reads activeSelf on both.
                EXPECT_FALSE(piece->transform.IsChildOf(trousers->transform));
            }
        }
    }
}

// A data manager with tables of its own, over a real preference file: size levels 0..3 and
// three levels whose enemies differ in everything.
class OutfitTest : public CharacterModelsTest {
protected:
    OutfitTest() : prefs(engine().AddSystem<PrefStore>(dataDir.str())) {
        engine().world.BeginBatch();
        data = CreateGameObject("Data")->AddComponent<DataManager>();
        // The place in this list is the size level and the number is the tier it gives. Levels 1
        // and 2 share tier 1 and no level gives tier 2, so code that took the level itself for the
        // tier would be wrong at level 2.
        for (const int muscle : {0, 1, 1, 3}) {
            DataUpgrade row;
            row.Muscle = muscle;
            data->dataGame.DataUpgrade.push_back(row);
        }
        // Each array reads muscle, face, hair, trousers, beard. The first one dresses level 0's
        // enemy in tier 2 with face 1, hair 2, trousers 0 and beard 1.
        for (const std::array<int, 5> look :
             {std::array{2, 1, 2, 0, 1}, std::array{0, 0, 1, 1, 2}, std::array{3, 2, 0, 1, 0}}) {
            DataLevel row;
            row.Muscle = look[0];
            row.Face = look[1];
            row.Hair = look[2];
            row.Trouser = look[3];
            row.Beard = look[4];
            data->dataGame.DataLevel.push_back(row);
            // One default Level per row keeps the two level tables the same length.
            data->listLevel.push_back(Level{});
        }
        engine().world.EndBatch();
    }
    // The shown model's skin, or none when not exactly one model is shown.
    static std::optional<std::pair<int, std::array<int, 4>>> Outfit(const GameObject& character) {
        // An empty result is unequal to any Dressed value, so a character with several models
        // shown, as before its first frame, fails the comparison instead of being judged by one of
        // them.
        const std::vector<int> shown = Shown(character);
        if (shown.size() != 1) return std::nullopt;
        return std::pair{
            shown[0],
            Skin(*Models(character)[static_cast<std::size_t>(shown[0])]->GetComponent<SkinManager>())};
    }

    // Members are built in the order they are declared, and the initialiser of prefs reads this
    // folder's path, so it has to stand before prefs.
    TempDir dataDir;
    PrefStore& prefs;
    DataManager* data = nullptr;
};

// The shown model and its face, hair, trousers and beard.
using Dressed = std::pair<int, std::array<int, 4>>;

TEST_F(OutfitTest, ThePlayerWearsTheSizeLevelsTierAndHisOwnLook) {
    PlayerPrefSave::LevelCurrent(2); // the level's enemy look must not matter
    data->LevelSize = 1;
    GameObject* c = Build(true, kPlayerLook);
    const std::array<int, 4> own{kPlayerLook.face, kPlayerLook.hair, kPlayerLook.trouser, kPlayerLook.beard};
    EXPECT_EQ(Shown(*c).size(), 4u) << "nothing is decided before the first frame";
    Step();
    EXPECT_EQ(Outfit(*c), (Dressed{1, own}));
    EXPECT_EQ(c->GetComponent<OutfitCharater>()->idMuscle, 1);
    // A new size level does not show by itself; the outfit is chosen again when an event arrives.
    // OnChangeLevel is tried here and OnAnimationEndLoading below, and both must lead to a fresh
    // choice.
    data->LevelSize = 3;
    Post(EventID::OnChangeLevel);
    EXPECT_EQ(Outfit(*c), (Dressed{3, own}));
    data->LevelSize = 0;
    Post(EventID::OnAnimationEndLoading);
    EXPECT_EQ(Outfit(*c), (Dressed{0, own}));
    // Size level 2 would give tier 1. The character is inactive when the event is posted, and
    // switching it on again does not dress it, so tier 0 from the step before remains.
    data->LevelSize = 2;
    c->SetActive(false);
    Post(EventID::OnChangeLevel);
    c->SetActive(true);
    EXPECT_EQ(Outfit(*c), (Dressed{0, own})) << "a hidden character does not listen";
}

TEST_F(OutfitTest, WalkingDrivesTheAnimatorOfTheModelShown) {
    data->LevelSize = 1;
    engine().world.BeginBatch();
    // Build is not used here because it closes the batch itself, and PlayerMove is to join the
    // character within the same one.
    GameObject* c = BuildCharacter("Player", nullptr, true, kPlayerLook, HumanoidControllers::Walker(), true);
    auto* move = c->AddComponent<PlayerMove>();
    engine().world.EndBatch();
    Step();
    EXPECT_EQ(move->anim, Models(*c)[1]->GetComponent<Animator>());
    data->LevelSize = 3;
    Post(EventID::OnChangeLevel);
    // The animator has to change together with the model. If anim still pointed at tier 1, walking
    // would drive a hidden body while the visible one stood still.
    EXPECT_EQ(move->anim, Models(*c)[3]->GetComponent<Animator>());
    EXPECT_EQ(Shown(*c), std::vector<int>{3});
}

TEST_F(OutfitTest, OthersWearTheCurrentLevelsRowWhateverTheSizeLevel) {
    data->LevelSize = 3;
    PlayerPrefSave::LevelCurrent(1);
    // The look passed in is the player's, so the checks below also show that the level's row
    // replaces it. Size level 3 would give tier 3, while row 1 names tier 0.
    GameObject* c = Build(false, kPlayerLook);
    Step();
    EXPECT_EQ(Outfit(*c), (Dressed{0, {0, 1, 1, 2}}));
    PlayerPrefSave::LevelCurrent(0);
    Post(EventID::OnAnimationEndLoading);
    EXPECT_EQ(Outfit(*c), (Dressed{2, {1, 2, 0, 1}}));
    // Level 2's row names tier 3 and face 2, hair 0, trousers 1, beard 0.
    PlayerPrefSave::LevelCurrent(2);
    data->LevelSize = 0;
    Post(EventID::OnChangeLevel);
    EXPECT_EQ(Outfit(*c), (Dressed{3, {2, 0, 1, 0}}));
}

// Copying must turn references inside the template into references inside the copy. The test
// follows them from the outfit to its models, from a model to its faces, and from the trousers to
// their loose leg pieces, then moves one copy and looks at the other.
TEST_F(OutfitTest, ACopiedTemplateDressesAndAnimatesItsOwnModels) {
    data->LevelSize = 2;
    engine().world.BeginBatch();
    GameObject* blueprint = CreateTemplate("Blueprint");
    BuildCharacter("Enemy", &blueprint->transform, false, {}, HumanoidControllers::Fighter(), true);
    engine().world.EndBatch();
    PlayerPrefSave::LevelCurrent(1);
    GameObject* first = Instantiate(*blueprint);
    GameObject* second = Instantiate(*blueprint);
    Step();
    for (GameObject* copy : {first, second}) {
        GameObject& c = copy->transform.GetChild(0)->gameObject();
        const auto* outfit = c.GetComponent<OutfitCharater>();
        ASSERT_NE(outfit, nullptr);
        // Models walks the copy's own tree, so a list still pointing into the blueprint, or into
        // the other copy, would not match.
        EXPECT_EQ(outfit->modelChar, Models(c)) << "the copy's own models";
        EXPECT_EQ(Outfit(c), (Dressed{0, {0, 1, 1, 2}}));
        for (GameObject* model : Models(c)) {
            const auto* skins = model->GetComponent<SkinManager>();
            for (const GameObject* face : skins->objFace)
                EXPECT_TRUE(face->transform.IsChildOf(model->transform));
            for (const GameObject* trousers : skins->objTrouser)
                for (const GameObject* piece : trousers->GetComponent<SkinVariant>()->pieces)
                    EXPECT_TRUE(piece->transform.IsChildOf(model->transform));
        }
    }
    // The template itself stays as built: every model there, untouched.
    EXPECT_EQ(Shown(blueprint->transform.GetChild(0)->gameObject()).size(), 4u);
    // Each copy's animator poses its own bones.
    Animator& animator = *Models(first->transform.GetChild(0)->gameObject())[0]->GetComponent<Animator>();
    // The first copy alone is played and advanced by hand, with no Step afterwards, so a moved arm
    // on the second could come only from shared bones.
    animator.Play("NormalSlap0");
    animator.Advance(0.5f);
    const Transform* armHere =
        Models(first->transform.GetChild(0)->gameObject())[0]->transform.Find("Pelvis/Torso/UpperArm.R");
    const Transform* armThere =
        Models(second->transform.GetChild(0)->gameObject())[0]->transform.Find("Pelvis/Torso/UpperArm.R");
    // Find looks the arm up by its path of bone names, so renaming a bone stops the test here,
    // before the pointers are used.
    ASSERT_TRUE(armHere && armThere);
    // Turning the downward vector by the arm's rotation gives the way the arm points, and the
    // angle to straight down says how far it is raised. Over 30 degrees means the slap has moved
    // it; the 10 degrees below leave the other arm room for its resting pose.
    EXPECT_GT(Math::Angle(armHere->LocalRotation() * Vec3(0, -1, 0), Vec3(0, -1, 0)), 30.0f);
    EXPECT_LT(Math::Angle(armThere->LocalRotation() * Vec3(0, -1, 0), Vec3(0, -1, 0)), 10.0f);
}

TEST_F(CharacterModelsTest, TheFlashReddensSkinAndShirtButNotTheClothes) {
    engine().AddSystem<TweenManager>();
    GameObject* c = Build(true, {}, true);
    Step();
    GameObject& model = *Models(*c)[0]; // the one shown without tables
    const auto colourOf = [&](const char* name) {
        std::vector<MeshRenderer*> pieces;
        model.GetComponentsInChildren(pieces);
        // The first piece with the name decides, and the colour comes from the material in use at
        // that moment, so the colours to compare with have to be read before the event is posted.
        for (const MeshRenderer* r : pieces)
            if (r->gameObject().name == name) return r->activeMaterial()->color;
        ADD_FAILURE() << "no " << name;
        return Color(0.0f);
    };
    const Color skin = colourOf("Forearm"), shirt = colourOf("Shirt"), shoe = colourOf("Shoe");
    Post(EventID::OnChangeColorMaterial);
    // Stopping at nine tenths of the rise catches the colour close to its peak, before it starts
    // to fade.
    RunFor(ChangeColorMaterial::kFlashIn * 0.9);
    const auto redder = [](const Color& now, const Color& before) {
        // Redness is red minus green, so a piece that merely gets brighter does not count. From
        // 0.8 and 0.6 the difference is 0.2: going to 0.9 and 0.5 gives 0.4 and passes, going to
        // 0.9 and 0.7 still gives 0.2 and fails.
        return now.x - now.y > before.x - before.y + 0.1f;
    };
    EXPECT_TRUE(redder(colourOf("Forearm"), skin));
    EXPECT_TRUE(redder(colourOf("Shirt"), shirt));
    // The shoe is compared exactly, with no margin, because the flash must not touch it at all.
    EXPECT_EQ(colourOf("Shoe"), shoe);
    // With the 0.9 of the rise already run, this goes past the end of the rise and the fade
    // together by nine tenths of kFlashIn.
    RunFor(ChangeColorMaterial::kFlashIn + ChangeColorMaterial::kFlashOut);
    EXPECT_LT(glm::length(colourOf("Forearm") - skin), 0.01f) << "back to its own colour";
}

TEST_F(CharacterModelsTest, TheEnemyNeverLooksLikeThePlayerEvenInTheSameTierAndLook) {
    GameObject* player = Build(true, {2, 0, 1, 0});
    GameObject* enemy = Build(false, {2, 0, 1, 0}); // a level row dressing him as the player
    const auto colourOf = [](GameObject& model, const char* name) {
        std::vector<MeshRenderer*> pieces;
        model.GetComponentsInChildren(pieces, true);
        for (const MeshRenderer* r : pieces)
            if (r->gameObject().name == name) return r->activeMaterial()->color;
        // This marks the test as failed but lets it go on, so a colour still has to be returned
        // for a missing piece.
        ADD_FAILURE() << "no " << name;
        return Color(0.0f);
    };
    // The conversion to Vec3 drops alpha, so a difference in transparency alone does not count. A
    // gap of 0.1 in all three channels is a distance of about 0.173 and passes; 0.08 in each is
    // about 0.139 and does not.
    const auto apart = [](const Color& a, const Color& b) { return glm::length(Vec3(a) - Vec3(b)) > 0.15f; };
    for (int tier = 0; tier < kMuscleTiers; ++tier) {
        // Both sides are taken from the same tier with the same variants, so the body shape and
        // the chosen parts cannot tell the two apart and the colours have to.
        GameObject& mine = *Models(*player)[static_cast<std::size_t>(tier)];
        GameObject& theirs = *Models(*enemy)[static_cast<std::size_t>(tier)];
        EXPECT_TRUE(apart(colourOf(mine, "Forearm"), colourOf(theirs, "Forearm"))) << "skin, tier " << tier;
    }
    GameObject& mine = *Models(*player)[3]; // the bare-chested champions
    GameObject& theirs = *Models(*enemy)[3];
    EXPECT_TRUE(apart(colourOf(mine, "Belt"), colourOf(theirs, "Belt")));
}

} // namespace
} // namespace heft::test
