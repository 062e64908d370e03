// The palette every character is dressed from. Content for now, kept here in one table:
//
//   tier            0 regular     1 fit          2 strong        3 bodybuilder
//   skin            light         warm           tanned          bronze
//   shirt           sky-blue tee  yellow tank    violet tank     bare chest, red champion belt
//   wristbands      -             -              white           gold
//
//   variant         0             1              2
//   trousers        denim jeans   red shorts     green track pants (the player's, see kPlayerLook)
//   trim            light cuffs   white stripes  white stripes
//   hair            brown crop    black flat-top blond mohawk     (3: bald)
//
// Shoes are white trainers on orange soles; beards and brows are dark brown. The level table's
// Face, Hair, Trouser and Beard columns index the variants, its Muscle column the tiers.
//
// The duel's enemy is dressed from the rival's palette: a deeper skin, red and black shirts, a
// blue champion belt with a silver buckle and silver bands, so that at the late levels, where
// both fighters are bare-chested bodybuilders of the same tier, the two never look alike.

#include "game/characters/CharacterModels.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/BodyDresser.h"
#include "game/characters/CharacterPalette.h"
#include "game/characters/HeadDresser.h"
#include "game/characters/OutfitCharater.h"
#include "game/characters/PartFactory.h"
#include "game/characters/SkinManager.h"
#include "game/characters/TierShape.h"
#include "game/characters/TrouserDresser.h"

namespace {

using heft::Math::Hex;

// Skin, shirt and wristband are listed by tier; trouser, trim and hair by variant. Reordering a
// list changes what existing tiers or skin ids look like. The zero colours among the wristbands
// mark tiers without one, which BodyDresser tests by alpha.
const CharacterPalette& Palette() {
    static const CharacterPalette palette{
        .skin = {Hex(0xF6C8A4), Hex(0xEDB489), Hex(0xDC9A6B), Hex(0xC7804E)},
        .shirt = {Hex(0x3FA9F5), Hex(0xFFC93C), Hex(0x7B61FF), Hex(0x7B61FF)},
        .wristband = {heft::Color(0.0f), heft::Color(0.0f), Hex(0xFFFFFF), Hex(0xFFC83D)},
        .belt = Hex(0xD7263D),
        .buckle = Hex(0xFFC83D),
        .shoe = Hex(0xFAFAFA),
        .sole = Hex(0xFF7A3D),
        .briefs = Hex(0x2D3142),
        .trouser = {Hex(0x3D5A9E), Hex(0xE63946), Hex(0x2EC27E)},
        .trouserTrim = {Hex(0x7D97D1), Hex(0xFFFFFF), Hex(0xFFFFFF)},
        .hair = {Hex(0x5A3825), Hex(0x23201F), Hex(0xF4C542)},
        .beard = Hex(0x4A2C1C),
        .brow = Hex(0x3A2418),
        .eyeWhite = Hex(0xFFFFFF),
        .pupil = Hex(0x1E1B2E),
        .mouth = Hex(0x7A1F2B),
        .teeth = Hex(0xFFFFFF),
        .flash = Hex(0xFF4B3A),
    };
    return palette;
}

const CharacterPalette& RivalPalette() {
    static const CharacterPalette palette = [] {
        CharacterPalette rival = Palette();
        rival.skin = {Hex(0xE0A47C), Hex(0xC68659), Hex(0xA5673F), Hex(0x84502F)};
        rival.shirt = {Hex(0xE8413A), Hex(0x2B2D3A), Hex(0xE8413A), Hex(0xE8413A)};
        rival.wristband = {heft::Color(0.0f), heft::Color(0.0f), Hex(0x2B2D3A), Hex(0xD9DEE6)};
        rival.belt = Hex(0x1F5BD8);
        rival.buckle = Hex(0xD9DEE6);
        return rival;
    }();
    return palette;
}

heft::GameObject* BuildModel(heft::Transform& parent, int tier,
                             std::shared_ptr<const heft::AnimatorController> controller,
                             const PartFactory& parts, const CharacterPalette& palette = Palette()) {
    const TierShape& shape = TierShape::Of(tier);
    heft::GameObject* model = heft::CreateGameObject("Muscle" + std::to_string(tier), &parent);
    model->layer = parent.gameObject().layer;
    model->transform.SetLocalScale(heft::Vec3(shape.scale));
    const heft::HumanoidRig rig = heft::HumanoidRig::Build(model->transform, shape.body);
    BodyDresser::Dress(rig, tier, shape, palette, parts);
    HeadVariants head = HeadDresser::Dress(rig, tier, shape, palette, parts);

    auto* skins = model->AddComponent<SkinManager>();
    skins->objFace = std::move(head.faces);
    skins->objHair = std::move(head.hair);
    skins->objTrouser = TrouserDresser::Dress(rig, shape, palette, parts);
    skins->objBeard = std::move(head.beards);
    skins->SetSkin(0, 0, 0, 0);
    model->AddComponent<heft::Animator>(std::move(controller));
    return model;
}

} // namespace

heft::GameObject* BuildBodyModel(heft::Transform& parent, int tier,
                                 std::shared_ptr<const heft::AnimatorController> controller, bool flashes,
                                 PartDetail detail) {
    // The palette's own flash colour is used here; a caller that needs another goes through
    // BuildBodyModels.
    return BuildModel(parent, tier, std::move(controller), PartFactory(flashes, Palette().flash, detail));
}

std::vector<heft::GameObject*> BuildBodyModels(heft::Transform& parent,
                                               std::shared_ptr<const heft::AnimatorController> controller,
                                               bool flashes, std::optional<heft::Color> flashColor,
                                               bool rival) {
    const PartFactory parts(flashes, flashColor.value_or(Palette().flash));
    std::vector<heft::GameObject*> models;
    models.reserve(kMuscleTiers);
    for (int tier = 0; tier < kMuscleTiers; ++tier)
        models.push_back(BuildModel(parent, tier, controller, parts, rival ? RivalPalette() : Palette()));
    return models;
}

heft::GameObject* BuildCharacter(const std::string& name, heft::Transform* parent, bool isPlayer,
                                 const CharacterLook& look,
                                 std::shared_ptr<const heft::AnimatorController> controller, bool flashes,
                                 std::optional<heft::Color> flashColor) {
    heft::GameObject* root = heft::CreateGameObject(name, parent);
    if (parent) root->layer = parent->gameObject().layer;
    PartFactory::Group(root->transform, "Body");
    heft::GameObject* models = PartFactory::Group(root->transform, "Models"); // child kModelsChild

    auto* outfit = root->AddComponent<OutfitCharater>();
    outfit->isPlayer = isPlayer;
    outfit->modelChar =
        BuildBodyModels(models->transform, std::move(controller), flashes, flashColor, !isPlayer);
    outfit->idFace = look.face;
    outfit->idHair = look.hair;
    outfit->idTrouser = look.trouser;
    outfit->idBeard = look.beard;
    return root;
}

const heft::HumanoidProportions& MuscleProportions(int tier) {
    // These are the proportions before the tier's scale, the same ones BuildModel gives the rig.
    return TierShape::Of(tier).body;
}

std::vector<heft::Rigidbody*> BuildRagdoll(heft::GameObject& bodyModel, int tier,
                                           const heft::RagdollSettings& settings) {
    // Finds the bones of a model that already exists instead of creating them. The tier must be
    // the one the model was built with, since the sizes come from it and not from the model. The
    // tier's Envelope is passed in place of the plain body used for dressing, so the colliders
    // follow that outline.
    const std::optional<heft::HumanoidRig> rig =
        heft::HumanoidRig::Find(bodyModel.transform, TierShape::Of(tier).Envelope());
    // A model without the expected bones is left as it was, and the caller gets an empty list.
    if (!rig) return {};
    return heft::HumanoidRagdoll::Build(*rig, settings);
}
