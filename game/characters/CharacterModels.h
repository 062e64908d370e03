#pragma once
// The strongman's body models, built from primitives on the humanoid rig: one per muscle tier,
// from a regular guy in a T-shirt (tier 0) to a huge bare-chested bodybuilder (tier 3), all of
// one height class (about 1.9 units at scale 1). Each model is an object "Muscle<tier>" with
//   - the rig's bones as children, dressed with skin, muscles, shirt, shoes;
//   - skin variants as child objects, one of each shown at a time by its SkinManager:
//     faces 0 calm, 1 angry, 2 grinning; hair 0 short crop, 1 flat-top, 2 mohawk, 3 bald;
//     trousers 0 jeans, 1 gym shorts, 2 track pants; beards 0 none, 1 goatee, 2 full beard;
//   - an Animator running the controller the caller gives (HumanoidControllers: Walker for the
//     hole game, Fighter for the duel, ScreenCharacter for the screens, Spectator for crowds);
//   - with `flashes`, a ChangeColorMaterial on every skin and shirt piece (the reddish flash
//     when something is too heavy), to `flashColor` when given, else the palette's warm red.
// A whole character (BuildCharacter) is laid out as the hole game reads it:
//   <name>         OutfitCharater (modelChar = the models), plus what the caller adds
//     0 "Body"     empty: room for a shadow or a marker
//     1 "Models"   Muscle0 .. Muscle3, in tier order
// Build inside a world batch or a scene builder (fields are set before Awake); templates work
// too, and their copies keep every reference inside themselves.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidRagdoll.h"
#include "engine/anim/HumanoidRig.h"
#include "game/characters/PartDetail.h"
#include "game/core/CharacterLook.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heft {
class GameObject;
class Rigidbody;
class Transform;
} // namespace heft

// The child of a character (BuildCharacter) that holds its body models, one per muscle tier.
inline constexpr int kModelsChild = 1;

// The player's own look: the grin, the crop and the track pants, which no level's enemy wears.
inline constexpr CharacterLook kPlayerLook{2, 0, 2, 0};

// Builds every tier's body model as children of `parent`, in tier order, named
// "Muscle0".."Muscle3", each with its Animator (running `controller`) and SkinManager; all shown
// (OutfitCharater decides), each wearing variant 0 of every part; with `rival`, in the rival's
// colours (the duel's enemy). Returns them in order.
std::vector<heft::GameObject*> BuildBodyModels(heft::Transform& parent,
                                               std::shared_ptr<const heft::AnimatorController> controller,
                                               bool flashes, std::optional<heft::Color> flashColor = {},
                                               bool rival = false);

// One tier's body model alone, built as BuildBodyModels builds each (a spectator, a screen's
// character): "Muscle<tier>" under `parent`, its Animator running `controller`, wearing variant 0
// of every part until its SkinManager is told otherwise; its round pieces made at `detail`.
heft::GameObject* BuildBodyModel(heft::Transform& parent, int tier,
                                 std::shared_ptr<const heft::AnimatorController> controller, bool flashes,
                                 PartDetail detail = PartDetail::Full);

// A whole character: root named `name` under `parent` (or a root of the scene) with child 0
// "Body" holding nothing but the shadow/marker if any, child 1 "Models" holding BuildBodyModels
// (in the rival's colours when it is not the player), and an OutfitCharater (isPlayer, look)
// whose modelChar lists the models.
heft::GameObject* BuildCharacter(const std::string& name, heft::Transform* parent, bool isPlayer,
                                 const CharacterLook& look,
                                 std::shared_ptr<const heft::AnimatorController> controller, bool flashes,
                                 std::optional<heft::Color> flashColor = {});

// The rig proportions of a tier (tiers outside 0..3 are clamped), for HumanoidRig::Find.
const heft::HumanoidProportions& MuscleProportions(int tier);

// Makes a body model a ragdoll (the duel's fighters, the crowd): colliders around the dressed
// pieces, kinematic rigid bodies and joints on its bones. Call it while the model stands in its rest pose, at
// build time. Returns the parts' bodies in bone order, or nothing when the model has no rig.
std::vector<heft::Rigidbody*> BuildRagdoll(heft::GameObject& bodyModel, int tier,
                                           const heft::RagdollSettings& settings = {});
