#include "game/duel/DuelCrowd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/characters/SkinManager.h"
#include "game/core/Layers.h"
#include "game/duel/RandomAnimKhanGia.h"
#include "game/maps/MapKit.h"

#include <cmath>
#include <vector>

using heft::GameObject;
using heft::Vec3;

namespace {

struct Row {
    float z;      // metres behind the fighters
    float height; // the stand's top
    int count;
    float spacing; // metres between neighbours
};
constexpr Row kRows[] = {{3.0f, 0.0f, 6, 1.25f}, {4.4f, 0.8f, 7, 1.25f}};
// The crowd's colours in the shade of the stands: the fighters in the light stand out.
constexpr float kShade = 0.8f;
constexpr float kSpectatorScale = 0.92f; // a little smaller than the fighters, who stand out
constexpr float kStandDepth = 1.1f;
constexpr std::uint64_t kLooksSeed = 12; // the same crowd every duel
// The standing body a falling fighter meets, in the model's own units (it stands 2 tall).
constexpr float kCapsuleRadius = 0.32f;
constexpr float kCapsuleHeight = 2.0f;

Vec3 RightOf(float yaw) {
    const float r = yaw * heft::Math::kDeg2Rad;
    return {std::cos(r), 0, -std::sin(r)};
}

void BuildStands(MapKit& kit, heft::Transform& parent) {
    for (const Row& row : kRows) {
        if (row.height <= 0) continue;
        const float width = static_cast<float>(row.count + 1) * row.spacing;
        kit.Part(parent, "Stand", kit.box, 0xE9E2D4,
                 {{0, row.height / 2, row.z}, {width, row.height, kStandDepth}});
        kit.Part(parent, "StandFront", kit.box, 0x4C6FFF,
                 {{0, row.height / 2, row.z - kStandDepth / 2}, {width, row.height - 0.04f, 0.04f}});
    }
}

void BuildSpectator(heft::Transform& parent, heft::Random& looks, const Vec3& spot, bool canFall) {
    // Mostly regular builds: the big ones are the fighters' business.
    constexpr int kTiers[] = {0, 0, 1, 1, 2, 3};
    const int tier = kTiers[looks.Range(0, static_cast<int>(std::size(kTiers)) - 1)];
    GameObject* model =
        BuildBodyModel(parent, tier, HumanoidControllers::Spectator(), false, PartDetail::Crowd);
    model->transform.SetLocalPosition(spot);
    model->transform.SetLocalScale(model->transform.LocalScale() * kSpectatorScale);
    // Facing the mat's middle.
    model->transform.SetLocalEulerAngles({0, std::atan2(-spot.x, -spot.z) * heft::Math::kRad2Deg, 0});
    model->GetComponent<SkinManager>()->SetSkin(
        looks.Range(0, kSkinVariants.face - 1), looks.Range(0, kSkinVariants.hair - 1),
        looks.Range(0, kSkinVariants.trouser - 1), looks.Range(0, kSkinVariants.beard - 1));
    std::vector<heft::MeshRenderer*> pieces;
    model->GetComponentsInChildren(pieces, true);
    for (heft::MeshRenderer* piece : pieces) {
        heft::Color& colour =
            piece->material().color; // an own copy: still drawn with the shared mesh's batch
        colour = heft::Color(heft::Vec3(colour) * kShade, colour.w);
    }
    auto* spectator = model->AddComponent<RandomAnimKhanGia>();
    if (!canFall) return;
    BuildRagdoll(*model, tier, {.layer = Layers::Crowd});
    spectator->standingCollider = model->AddComponent<heft::CapsuleCollider>(
        kCapsuleRadius, kCapsuleHeight, 1, Vec3(0, kCapsuleHeight / 2, 0));
}

} // namespace

bool DuelCrowd::InReach(const Vec3& spot, std::span<const Fighter> fighters) {
    for (const Fighter& f : fighters) {
        const Vec3 landing = f.spot + RightOf(f.yaw) * kFallDistance;
        if (std::hypot(spot.x - landing.x, spot.z - landing.z) < kFallReach) return true;
    }
    return false;
}

void DuelCrowd::Build(heft::Scene& scene, std::span<const Fighter> fighters) {
    GameObject* crowd = heft::CreateGameObject("Crowd");
    crowd->layer = Layers::Crowd;
    BuildStands(MapKit::For(scene), crowd->transform);
    heft::Random looks(kLooksSeed);
    for (const Row& row : kRows) {
        // Each row holds one more than the one in front: its heads show between theirs.
        for (int i = 0; i < row.count; ++i) {
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(row.count - 1)) * row.spacing;
            const Vec3 spot(x + looks.Range(-0.08f, 0.08f), row.height, row.z + looks.Range(-0.1f, 0.1f));
            BuildSpectator(crowd->transform, looks, spot, InReach(spot, fighters));
        }
    }
}
