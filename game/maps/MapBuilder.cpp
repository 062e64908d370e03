/*
 * Turns a loaded MapData into one template tree of game objects. BuildMapTemplate makes the root
 * and runs one builder per part of the map; each makes its group on a layer, adds the colliders
 * and components, and leaves the visible model to MapDressing or PieceModels. Weights go another
 * way: each is a copy of the template for its kind. Positions and sizes are taken from the map as
 * they stand, without a check here; only the kind of a weight is tested. RampFor and WeightYaw are
 * plain calculations without state.
 */
#include "game/maps/MapBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Layers.h"
#include "game/maps/MapDressing.h"
#include "game/maps/MapKit.h"
#include "game/maps/PieceModels.h"
#include "game/maps/WallController.h"
#include "game/maps/WeightModels.h"
#include "game/maps/accelerationFruit.h"

#include <cmath>

namespace {

using heft::Vec3;

constexpr float kFloorSlab = 1.0f;          // thickness of the floor's collider, below y = 0
constexpr float kGoldenAngle = 137.50776f;  // degrees: neighbours in a row never line up
constexpr float kFallingAngularDrag = 0.8f; // a dropped weight settles instead of rolling off

// Pieces are placed in map coordinates under their group, so a group has to stay unmoved, unturned
// and unscaled under the root.
heft::GameObject* Group(const char* name, heft::Transform& root, int layer) {
    heft::GameObject* group = heft::CreateGameObject(name, &root);
    group->layer = layer;
    return group;
}

// A child of `parent` on `layer` at (x, y, z) turned by `yaw` degrees.
heft::GameObject* Piece(const char* name, heft::Transform& parent, int layer, const Vec3& at, float yaw = 0) {
    heft::GameObject* piece = heft::CreateGameObject(name, &parent);
    piece->layer = layer;
    piece->transform.SetLocalPosition(at);
    if (yaw != 0) piece->transform.SetLocalEulerAngles({0, yaw, 0});
    return piece;
}

void BuildFloor(MapKit& kit, heft::Transform& root, const MapData& map) {
    heft::GameObject* floor = Group("Floor", root, Layers::Ground);
    // Wide enough to run under the fence, so nothing slips off at the edge.
    const float margin = 2 * MapBuilder::kFenceColliderThickness;
    // Half the margin falls on each side, so the slab ends at the fence's outer face: a width of
    // 20 gives a box 22 wide, from -11 to 11. Lowering it by half its thickness puts the top at y
    // = 0.
    floor->AddComponent<heft::BoxCollider>(Vec3(map.width + margin, kFloorSlab, map.depth + margin),
                                           Vec3(0, -kFloorSlab / 2, 0));
    MapDressing::BuildFloorLook(kit, floor->transform, map);
}

void BuildFence(MapKit& kit, heft::Transform& root, const MapData& map) {
    heft::GameObject* fence = Group("Fence", root, Layers::Obstacles);
    constexpr float t = MapBuilder::kFenceColliderThickness, h = MapBuilder::kFenceColliderHeight;
    // Centre lines of the sides, half a thickness outside the floor, so the inner faces stand
    // exactly on its edge. With a width of 20 and t = 1, x is 10.5 and the side fills 10 to 11.
    // The two sides along x are longer by 2 * t and close the corners.
    const float x = (map.width + t) / 2, z = (map.depth + t) / 2;
    const struct {
        Vec3 at, size;
    } sides[] = {{{0, h / 2, -z}, {map.width + 2 * t, h, t}},
                 {{0, h / 2, z}, {map.width + 2 * t, h, t}},
                 {{-x, h / 2, 0}, {t, h, map.depth}},
                 {{x, h / 2, 0}, {t, h, map.depth}}};
    for (const auto& side : sides)
        Piece("Side", fence->transform, Layers::Obstacles, side.at)
            ->AddComponent<heft::BoxCollider>(side.size);
    MapDressing::BuildFenceLook(kit, fence->transform, map);
}

void BuildWeight(heft::Transform& weights, const MapWeight& w, std::size_t index, heft::Scene& owner) {
    const heft::GameObject* look = BuildWeightTemplate(w.kind, w.bonus, owner);
    heft::GameObject* weight = heft::Instantiate(*look, &weights);
    // The model's origin is its middle while w.y is the height of its underside, so it is raised
    // by half its height: a weight 0.6 high at y = 1 is placed at 1.3.
    const float halfHeight = WeightModels::Size(w.kind).y / 2;
    weight->transform.SetLocalPosition({w.x, w.y + halfHeight, w.z});
    weight->transform.SetLocalEulerAngles({0, MapBuilder::WeightYaw(index), 0});
    // A resting weight is done here; the body and the fall behaviour are added just for those that
    // drop.
    if (!w.falls) return;
    auto* body = weight->AddComponent<heft::Rigidbody>();
    body->SetAngularDrag(kFallingAngularDrag);
    weight->AddComponent<accelerationFruit>();
}

void BuildWeights(heft::Transform& root, const MapData& map, int kinds, heft::Scene& owner) {
    heft::GameObject* weights = Group("Weights", root, Layers::Weights);
    for (std::size_t i = 0; i < map.weights.size(); ++i) {
        const MapWeight& w = map.weights[i];
        // Tested before the kind is used to pick a template. One bad entry costs that weight
        // alone, and since i is the index in the map's own list, the others keep their yaw.
        if (w.kind < 0 || w.kind >= kinds) {
            heft::Log::Error("{}: weights[{}]: kind {} has no row in DataWeight ({} kinds); left out",
                             map.file, i, w.kind, kinds);
            continue;
        }
        BuildWeight(weights->transform, w, i, owner);
    }
}

void BuildWalls(MapKit& kit, heft::Transform& root, const MapData& map) {
    heft::GameObject* walls = Group("Walls", root, Layers::Walls);
    for (const MapWall& w : map.walls) {
        heft::GameObject* wall = Piece("Wall", walls->transform, Layers::Walls, {w.x, 0, w.z}, w.rotY);
        const Vec3 centre(0, MapWall::kHeight / 2, 0);
        heft::GameObject* fxPoint = Piece("FxPoint", wall->transform, Layers::Walls, centre);
        auto* controller = wall->AddComponent<WallController>();
        // The strength goes in before ChangeScale, which takes no argument and scales the wall by
        // it.
        controller->LevelNeedDestroy = w.level;
        controller->posSpawnFx = &fxPoint->transform;
        controller->debrisColor = heft::Math::Hex(PieceModels::WallColor(w.level));
        controller->ChangeScale();
        // Given unscaled, because the wall's own scale enlarges it; MapWall::Footprint multiplies
        // the same width and depth by WallScale, and the two must agree.
        wall->AddComponent<heft::BoxCollider>(Vec3(MapWall::kWidth, MapWall::kHeight, MapWall::kDepth),
                                              centre);
        PieceModels::BuildWallLook(kit, wall->transform, w.level, w.rotY);
    }
}

void BuildObstacles(MapKit& kit, heft::Transform& root, const MapData& map) {
    heft::GameObject* obstacles = Group("Obstacles", root, Layers::Obstacles);
    for (std::size_t i = 0; i < map.obstacles.size(); ++i) {
        const MapObstacle& o = map.obstacles[i];
        heft::GameObject* piece =
            Piece(MapData::LookName(o.look), obstacles->transform, Layers::Obstacles, {o.x, 0, o.z}, o.rotY);
        // The piece's origin is on the floor, so the box is lifted by half its height: h = 2 fills
        // y from 0 to 2.
        piece->AddComponent<heft::BoxCollider>(Vec3(o.w, o.h, o.d), Vec3(0, o.h / 2, 0));
        PieceModels::BuildObstacleLook(kit, piece->transform, o, map.theme, static_cast<int>(i));
    }
}

void BuildLedges(MapKit& kit, heft::Transform& root, const MapData& map) {
    heft::GameObject* ledges = Group("Ledges", root, Layers::Ground);
    for (const MapLedge& l : map.ledges) {
        heft::GameObject* ledge = Piece("Ledge", ledges->transform, Layers::Ground, {l.x, 0, l.z});
        ledge->AddComponent<heft::BoxCollider>(Vec3(l.w, l.h, l.d), Vec3(0, l.h / 2, 0));
        MapDressing::BuildLedgeLook(kit, ledge->transform, l, map.theme);
        if (l.ramp == RampSide::None) continue;
        const RampSlab slab = MapBuilder::RampFor(l);
        // RampFor answers in map coordinates, so the ramp hangs under the group beside its ledge,
        // not under the ledge, whose position would be added a second time.
        heft::GameObject* ramp = Piece("Ramp", ledges->transform, Layers::Ground, slab.centre);
        ramp->transform.SetLocalEulerAngles(slab.euler);
        ramp->AddComponent<heft::BoxCollider>(slab.size);
        MapDressing::BuildRampLook(kit, ramp->transform, slab.size, slab.runAlongX, map.theme);
    }
}

} // namespace

// Works from the right-angled triangle under the ramp: the run along the floor, the ledge's
// height, and the slope between them as the slab's length. For a height of 1 and a run of 2 the
// length would be about 2.24 and the tilt 26.6 degrees.
RampSlab MapBuilder::RampFor(const MapLedge& ledge) {
    const MapFootprint foot = ledge.RampFootprint();
    const float run = MapLedge::kRampRunPerHeight * ledge.h;
    const float length = std::hypot(run, ledge.h);
    const float tilt = std::atan2(ledge.h, run) * heft::Math::kRad2Deg;
    RampSlab slab;
    // The slab turns about the axis across the ramp so that its outer end comes down; `normal`
    // is its top's outward normal.
    Vec3 normal(0, 1, 0);
    const float s = std::sin(tilt * heft::Math::kDeg2Rad), c = std::cos(tilt * heft::Math::kDeg2Rad);
    // The sign of the tilt and the normal go together: the normal leans towards the side the ramp
    // descends to. Changing one without the other would shift the slab off the line from floor to
    // ledge top.
    switch (ledge.ramp) {
    case RampSide::MinusZ:
        slab.euler = {-tilt, 0, 0};
        normal = {0, c, -s};
        break;
    case RampSide::PlusZ:
        slab.euler = {tilt, 0, 0};
        normal = {0, c, s};
        break;
    case RampSide::PlusX:
        slab.euler = {0, 0, -tilt};
        normal = {s, c, 0};
        break;
    case RampSide::MinusX:
        slab.euler = {0, 0, tilt};
        normal = {-s, c, 0};
        break;
    case RampSide::None:
        // No ramp: the slab keeps its zero size.
        return slab;
    }
    slab.runAlongX = ledge.ramp == RampSide::PlusX || ledge.ramp == RampSide::MinusX;
    // The sloped length lies along the run, and the other side takes the ledge's full width or
    // depth.
    slab.size =
        slab.runAlongX ? Vec3(length, kRampThickness, ledge.d) : Vec3(ledge.w, kRampThickness, length);
    // The first point is the middle of the sloping top, halfway along the run and halfway up.
    // Going back half a thickness along the normal gives the box's centre and keeps the top
    // surface where it should be.
    slab.centre = Vec3(foot.x, ledge.h / 2, foot.z) - normal * (kRampThickness / 2);
    return slab;
}

float MapBuilder::WeightYaw(std::size_t index) {
    // Index 1 gives about 137.5, index 2 about 275.0, and index 3 wraps from 412.5 to 52.5.
    return std::fmod(static_cast<float>(index) * kGoldenAngle, 360.0f);
}

// Of `kinds` just the number of rows matters here; the contents are not read.
heft::GameObject* BuildMapTemplate(const MapData& map, const std::vector<DataItemWeight>& kinds,
                                   heft::Scene& owner) {
    heft::GameObject* root = heft::CreateTemplate("Map " + map.file, nullptr, &owner);
    MapKit& kit = MapKit::For(owner);
    BuildFloor(kit, root->transform, map);
    BuildFence(kit, root->transform, map);
    BuildWeights(root->transform, map, static_cast<int>(kinds.size()), owner);
    BuildWalls(kit, root->transform, map);
    BuildObstacles(kit, root->transform, map);
    BuildLedges(kit, root->transform, map);
    heft::Transform& decor = Group("Decor", root->transform, Layers::Default)->transform;
    MapDressing::BuildDecor(kit, decor, map);
    MapDressing::BuildScenery(kit, decor, map);
    return root;
}
