#include "game/scenes/SlapScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/bots/DuelBot.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/characters/OutfitCharater.h"
#include "game/core/Layers.h"
#include "game/core/PlayerPrefSave.h"
#include "game/duel/DuelArena.h"
#include "game/duel/DuelCrowd.h"
#include "game/duel/EnemySlap.h"
#include "game/duel/PlayerSlap.h"
#include "game/duel/SlapController.h"
#include "game/effects/CameraShake.h"
#include "game/effects/HitFlash.h"
#include "game/maps/MapDressing.h"

#include <algorithm>
#include <vector>

using heft::GameObject;
using heft::Vec3;

namespace {

// The fighters stand face to face across the middle, 0.9 apart: the slaps are made for that.
constexpr Vec3 kPlayerSpot{-0.45f, 0, 0};
constexpr Vec3 kEnemySpot{0.45f, 0, 0};
constexpr float kPlayerYaw = 90; // facing +x, his right towards the camera
constexpr float kEnemyYaw = -90; // facing -x, his right towards the crowd behind him

// Where a hit shows: on the cheek a right-hand slap meets (the head's left, facing forward).
heft::Transform* HitPoint(GameObject& model, int tier) {
    const std::optional<heft::HumanoidRig> rig =
        heft::HumanoidRig::Find(model.transform, MuscleProportions(tier));
    if (!rig) return &model.transform;
    const heft::BonePrimitive head = rig->Primitive(heft::HumanoidBone::Head);
    GameObject* point = heft::CreateGameObject("HitPoint", &rig->bone(heft::HumanoidBone::Head));
    point->transform.SetLocalPosition(head.center + Vec3(-head.radius, 0, 0.3f * head.radius));
    return &point->transform;
}

// One fighter per muscle tier (OutfitCharater shows the one of this duel), each a ragdoll whose
// parts are on the fighters' layer.
template <typename Fighter>
std::vector<Fighter*> BuildFighter(const char* name, bool isPlayer, const CharacterLook& look,
                                   const Vec3& spot, float yaw, CameraShake* shake) {
    GameObject* root = BuildCharacter(name, nullptr, isPlayer, look, HumanoidControllers::Fighter(), false);
    root->transform.SetPosition(spot);
    root->transform.SetEulerAngles({0, yaw, 0});
    // A dark rim round the two who matter, so they read in front of the crowd.
    std::vector<heft::MeshRenderer*> pieces;
    root->GetComponentsInChildren(pieces, true);
    for (heft::MeshRenderer* piece : pieces)
        piece->outline = true;
    std::vector<Fighter*> fighters;
    const std::vector<GameObject*>& models = root->GetComponent<OutfitCharater>()->modelChar;
    for (int tier = 0; tier < static_cast<int>(models.size()); ++tier) {
        GameObject& model = *models[static_cast<std::size_t>(tier)];
        BuildRagdoll(model, tier, {.layer = Layers::Fighters});
        auto* fighter = model.AddComponent<Fighter>();
        fighter->anim = model.GetComponent<heft::Animator>();
        fighter->posReceivedDamage = HitPoint(model, tier);
        fighter->flash = model.AddComponent<HitFlash>();
        fighter->cameraShake = shake;
        fighters.push_back(fighter);
    }
    return fighters;
}

} // namespace

void BuildSlapScene(heft::Scene& scene, const GameContent& content) {
    const int level =
        std::clamp(PlayerPrefSave::LevelCurrent(), 0, static_cast<int>(content.maps.size()) - 1);
    const MapTheme theme = content.maps[static_cast<std::size_t>(level)].theme;
    CameraShake* shake = DuelArena::Build(scene, theme);

    const HoleTuning& looks = content.hole;
    const CharacterLook playerLook{looks.face, looks.hair, looks.trouser, looks.beard};
    std::vector<PlayerSlap*> players =
        BuildFighter<PlayerSlap>("PlayerSlap", true, playerLook, kPlayerSpot, kPlayerYaw, shake);
    std::vector<EnemySlap*> enemies =
        BuildFighter<EnemySlap>("EnemySlap", false, {}, kEnemySpot, kEnemyYaw, shake);

    const DuelCrowd::Fighter fighters[] = {{kPlayerSpot, kPlayerYaw}, {kEnemySpot, kEnemyYaw}};
    DuelCrowd::Build(scene, fighters);
    GameObject* confetti = DuelArena::BuildConfetti();

    GameObject* controllerObject = heft::CreateGameObject("SlapController");
    auto* controller = controllerObject->AddComponent<SlapController>();
    controller->listPlayerSlap = std::move(players);
    controller->listEnemySlap = std::move(enemies);
    controller->skillLevels = content.skillLevels;
    controller->fxConfetti = confetti;
    if (content.autoplay) {
        auto* bot = controllerObject->AddComponent<DuelBot>();
        bot->aim = SlapAim(content.botAim);
        bot->quitAfterDuel = content.quitAfterLevel && content.duelPowerTest.has_value();
    }
}
