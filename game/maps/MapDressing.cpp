#include "game/maps/MapDressing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "game/maps/MapBuilder.h"
#include "game/maps/MapKit.h"
#include "game/maps/PieceModels.h"
#include "game/maps/WeightModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using heft::Vec3;

constexpr std::array<ThemePalette, 5> kPalettes{{
    // park: mown grass in bands, stone ledges with lawn on top
    {0x6FC85A, 0x62BB4E, 3.0f, true, 0x3F8F3A, 0x4E9E43, 0xA88F70, 0x8FD872, 0xFFFFFF, 0x9ED8FF},
    // beach: sand in wide soft bands, the sea beyond, boardwalk ledges
    {0xF0D08A, 0xE8C57A, 4.0f, true, 0x2FB2E0, 0xDDB66E, 0x9C6A3C, 0xD9A566, 0xFFF0C8, 0x9FE3FF},
    // yard: concrete pavers
    {0xC4B293, 0xB8A586, 4.0f, false, 0x9C8564, 0xA89276, 0x8E98A6, 0xB8C1CC, 0xFFC83D, 0xB5E0FF},
    // dock: long boards along z, the harbour water beyond
    {0xBF8E58, 0xB2824D, 1.5f, true, 0x2A8FC9, 0xA9B4BF, 0x73889A, 0xA3B4C2, 0xFFC83D, 0xA8DCFF},
    // city: paving slabs, asphalt beyond
    {0x9EA5B0, 0x9198A4, 4.0f, false, 0x5B626D, 0xC9CED6, 0x7D8795, 0xB4BCC7, 0xFFFFFF, 0xAFD8FF},
}};

// --- Placement: the engine's generator, seeded by the map's file name (not by the game's seed),
// so a map is dressed the same way every time it is built ---

std::uint64_t SeedOf(const MapData& map) {
    std::uint64_t h = 0xCBF29CE484222325ull; // FNV-1a of the file name
    for (const char c : map.file)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

// Where decor may lie: inside the floor, off every piece, ledge, ramp and weight, away from the
// spawn point and from the decor already placed.
class FreeFloor {
public:
    explicit FreeFloor(const MapData& map) : map_(map) {
        for (const MapObstacle& o : map.obstacles)
            blocked_.push_back(o.Footprint());
        for (const MapWall& w : map.walls)
            blocked_.push_back(w.Footprint());
        for (const MapLedge& l : map.ledges) {
            blocked_.push_back(l.Footprint());
            if (l.ramp != RampSide::None) blocked_.push_back(l.RampFootprint());
        }
        constexpr float kWeightClear = 0.3f; // metres of bare floor round a weight
        for (const MapWeight& w : map.weights) {
            const Vec3 size = WeightModels::Size(w.kind);
            Take(w.x, w.z, std::max(size.x, size.z) / 2 + kWeightClear);
        }
    }
    bool Free(float x, float z, float radius) const {
        constexpr float kEdge = 0.6f;       // keeps clear of the fence
        constexpr float kSpawnClear = 2.5f; // the character starts on clean ground
        if (std::abs(x) > map_.width / 2 - radius - kEdge || std::abs(z) > map_.depth / 2 - radius - kEdge)
            return false;
        if (std::hypot(x - map_.spawnX, z - map_.spawnZ) < radius + kSpawnClear) return false;
        for (const MapFootprint& f : blocked_)
            if (f.Contains(x, z, radius)) return false;
        for (const auto& [px, pz, pr] : placed_)
            if (std::hypot(x - px, z - pz) < radius + pr) return false;
        return true;
    }
    void Take(float x, float z, float radius) { placed_.push_back({x, z, radius}); }

private:
    const MapData& map_;
    std::vector<MapFootprint> blocked_;
    std::vector<std::array<float, 3>> placed_;
};

// --- Floor ---

// The floor's pattern as two flat meshes, one per tone, whose cells share their seam
// coordinates exactly: cells drawn as boxes of their own, each placed by its own matrix, met
// a rounding apart and let one-pixel specks of their dark sides through along the seams.
class FloorPattern {
public:
    FloorPattern(float width, float depth, int cols, int rows)
        : w_(width), d_(depth), cols_(cols), rows_(rows) {}

    // The cell (c, r) added to the tone `tone` (0 or 1).
    void Cell(int c, int r, int tone) {
        const float x0 = X(c), x1 = X(c + 1), z0 = Z(r), z1 = Z(r + 1);
        std::vector<heft::MeshVertex>& v = vertices_[tone];
        std::vector<std::uint32_t>& i = indices_[tone];
        const auto first = static_cast<std::uint32_t>(v.size());
        const Vec3 up(0, 1, 0);
        v.push_back({Vec3(x0, 0, z0), up, {0, 0}});
        v.push_back({Vec3(x1, 0, z0), up, {1, 0}});
        v.push_back({Vec3(x1, 0, z1), up, {1, 1}});
        v.push_back({Vec3(x0, 0, z1), up, {0, 1}});
        // Facing up: (b - a) x (c - a) points along +y.
        i.insert(i.end(), {first, first + 3, first + 2, first, first + 2, first + 1});
    }
    void Build(MapKit& kit, heft::Transform& floor, const ThemePalette& p) {
        const std::uint32_t tones[] = {p.floorA, p.floorB};
        for (int tone = 0; tone < 2; ++tone) {
            if (indices_[tone].empty()) continue;
            auto mesh = std::make_shared<heft::Mesh>(std::move(vertices_[tone]), std::move(indices_[tone]));
            kit.Part(floor, tone == 0 ? "TilesA" : "TilesB", mesh, tones[tone], {});
        }
    }

private:
    // Seam coordinates from the cell index alone, so neighbours compute the very same value.
    float X(int c) const { return -w_ / 2 + w_ * static_cast<float>(c) / static_cast<float>(cols_); }
    float Z(int r) const { return -d_ / 2 + d_ * static_cast<float>(r) / static_cast<float>(rows_); }

    float w_, d_;
    int cols_, rows_;
    std::vector<heft::MeshVertex> vertices_[2];
    std::vector<std::uint32_t> indices_[2];
};

void FloorBands(MapKit& kit, heft::Transform& floor, const MapData& map, const ThemePalette& p) {
    const int bands = std::max(1, static_cast<int>(std::round(map.width / p.floorTile)));
    FloorPattern pattern(map.width, map.depth, bands, 1);
    for (int i = 0; i < bands; ++i)
        pattern.Cell(i, 0, i % 2);
    pattern.Build(kit, floor, p);
}

void FloorTiles(MapKit& kit, heft::Transform& floor, const MapData& map, const ThemePalette& p) {
    const int cols = std::max(1, static_cast<int>(std::round(map.width / p.floorTile)));
    const int rows = std::max(1, static_cast<int>(std::round(map.depth / p.floorTile)));
    FloorPattern pattern(map.width, map.depth, cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            pattern.Cell(c, r, (r + c) % 2);
    pattern.Build(kit, floor, p);
}

// --- Fence ---

struct FenceLook {
    bool roundPosts;
    float postWidth, postHeight, spacing;
    std::uint32_t post, rail;
    std::array<float, 2> rails; // heights of the rails (0: none), metres
    float railThickness;
    bool barrier; // a continuous low wall instead of rails
};

FenceLook FenceFor(MapTheme theme) {
    switch (theme) {
    case MapTheme::Park: // white garden fence
        return {false, 0.16f, 1.0f, 2.0f, 0xFFFFFF, 0xF1F1F1, {0.45f, 0.8f}, 0.1f, false};
    case MapTheme::Beach: // wooden posts and a rope
        return {true, 0.2f, 0.9f, 2.5f, 0xA8733F, 0xEAD7AE, {0.7f, 0.0f}, 0.07f, false};
    case MapTheme::Yard: // board fence
        return {false, 0.18f, 1.1f, 2.5f, 0x8A5A34, 0xB27B4B, {0, 0}, 0.12f, true};
    case MapTheme::Dock: // yellow bollards and a chain
        return {true, 0.34f, 0.8f, 3.0f, 0xF5C518, 0x3B3F46, {0.55f, 0.0f}, 0.06f, false};
    case MapTheme::City: // concrete barrier with a red stripe
        return {false, 0.5f, 0.8f, 3.0f, 0xE1E3E8, 0xE53935, {0.62f, 0.0f}, 0.1f, true};
    }
    return FenceFor(MapTheme::Park);
}

// One side of the fence from (x0, z0) to (x1, z1), posts included at both ends.
void FenceSide(MapKit& kit, heft::Transform& fence, const FenceLook& look, Vec3 from, Vec3 to) {
    const Vec3 span = to - from;
    const float length = glm::length(span);
    const bool alongX = std::abs(span.x) > std::abs(span.z);
    const auto sized = [&](float along, float height, float across) {
        return alongX ? Vec3(along, height, across) : Vec3(across, height, along);
    };
    const Vec3 middle = (from + to) * 0.5f;
    if (look.barrier)
        kit.Part(fence, "Barrier", kit.roundedBox, look.post,
                 {{middle.x, look.postHeight / 2, middle.z}, sized(length, look.postHeight, look.postWidth)});
    for (const float height : look.rails)
        if (height > 0)
            kit.Part(fence, "Rail", kit.box, look.rail,
                     {{middle.x, height, middle.z}, sized(length, look.railThickness, look.railThickness)});
    if (look.barrier) return;
    const int posts = std::max(1, static_cast<int>(std::round(length / look.spacing)));
    for (int i = 0; i < posts; ++i) { // the far corner is the next side's first post
        const Vec3 at = from + span * (static_cast<float>(i) / static_cast<float>(posts));
        kit.Part(fence, "Post", look.roundPosts ? kit.cylinder : kit.box, look.post,
                 {{at.x, look.postHeight / 2, at.z}, {look.postWidth, look.postHeight, look.postWidth}});
    }
}

// --- Decor ---

void FlowerPatch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z, float radius) {
    constexpr std::array<std::uint32_t, 5> kPetals{0xFF5A7A, 0xFFD93B, 0xFFFFFF, 0xFF8FD8, 0xB084FF};
    kit.Part(decor, "Bed", kit.cylinder, 0x8A5A3A, {{x, 0.01f, z}, {radius * 2, 0.02f, radius * 1.7f}});
    const std::uint32_t petal =
        kPetals[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kPetals.size()) - 1))];
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f + rng.Range(0.0f, 0.5f);
        const float r = radius * rng.Range(0.25f, 0.7f);
        kit.Part(decor, "Flower", kit.sphere, i % 3 == 0 ? 0xFFFFFF : petal,
                 {{x + std::cos(a) * r, 0.07f, z + std::sin(a) * r * 0.85f}, {0.22f, 0.1f, 0.22f}});
    }
}

void Towel(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    constexpr std::array<std::uint32_t, 4> kCloth{0xFF5A5F, 0x3FA9F5, 0xFFC83D, 0x2ECC9A};
    const std::uint32_t cloth =
        kCloth[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kCloth.size()) - 1))];
    const float yaw = rng.Range(-25.0f, 25.0f);
    heft::GameObject* towel =
        kit.Part(decor, "Towel", kit.box, cloth, {{x, 0.01f, z}, {1.0f, 0.02f, 1.8f}, {0, yaw, 0}});
    for (const float along : {-0.5f, 0.0f, 0.5f})
        kit.Part(towel->transform, "Stripe", kit.box, 0xFFFFFF, {{0, 0.6f, along}, {1.0f, 0.3f, 0.12f}});
}

// A clump of weeds pushing up between the pavers.
void GrassTuft(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.1f + rng.Range(0.0f, 1.0f);
        const float r = rng.Range(0.22f, 0.34f);
        kit.Part(decor, "Weed", kit.sphere, i == 1 ? 0x6CC24F : 0x58AE3E,
                 {{x + std::cos(a) * 0.2f, r * 0.3f, z + std::sin(a) * 0.2f}, {r, r * 0.7f, r}});
    }
}

void Puddle(MapKit& kit, heft::Transform& decor, float x, float z, float radius, std::uint32_t rgb) {
    kit.Part(decor, "Puddle", kit.cylinder, rgb, {{x, 0.008f, z}, {radius * 2, 0.016f, radius * 1.5f}});
}

void Starfish(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    const float yaw = rng.Range(0.0f, 72.0f);
    for (int i = 0; i < 5; ++i) {
        const float a = yaw + static_cast<float>(i) * 72.0f;
        const Vec3 out = heft::Math::Euler({0, a, 0}) * Vec3(0, 0, 0.14f);
        kit.Part(decor, "Arm", kit.box, 0xFF7B4A,
                 {{x + out.x, 0.015f, z + out.z}, {0.1f, 0.03f, 0.3f}, {0, a, 0}});
    }
}

void Manhole(MapKit& kit, heft::Transform& decor, float x, float z) {
    kit.Part(decor, "Rim", kit.cylinder, 0x5B616B, {{x, 0.008f, z}, {1.1f, 0.016f, 1.1f}});
    kit.Part(decor, "Lid", kit.cylinder, 0x757C87, {{x, 0.012f, z}, {0.9f, 0.024f, 0.9f}});
}

void HazardStripe(MapKit& kit, heft::Transform& decor, float x, float z, float length) {
    const int blocks = static_cast<int>(length / 0.5f);
    for (int i = 0; i < blocks; ++i)
        kit.Part(decor, "Hazard", kit.box, i % 2 == 0 ? 0xFFC107 : 0x2F3238,
                 {{x - length / 2 + 0.25f + 0.5f * static_cast<float>(i), 0.01f, z}, {0.5f, 0.02f, 0.35f}});
}

// Dashed lines along z in a few columns (lanes in the city, quay markings on the dock), each
// dash only where the floor is free.
void PaintedLines(MapKit& kit, heft::Transform& decor, const MapData& map, FreeFloor& free,
                  std::uint32_t rgb) {
    constexpr float kDash = 2.0f, kGap = 1.5f, kWidth = 0.18f;
    const int lanes = std::max(1, static_cast<int>(map.width / 14.0f));
    for (int lane = 0; lane < lanes; ++lane) {
        const float x =
            -map.width / 2 + map.width * (static_cast<float>(lane) + 0.5f) / static_cast<float>(lanes);
        for (float z = -map.depth / 2 + 2.0f; z + kDash < map.depth / 2 - 2.0f; z += kDash + kGap) {
            const float mid = z + kDash / 2;
            if (!free.Free(x, mid, kDash / 2)) continue;
            free.Take(x, mid, kDash / 2);
            kit.Part(decor, "Line", kit.box, rgb, {{x, 0.01f, mid}, {kWidth, 0.02f, kDash}});
        }
    }
}

using Touch = void (*)(MapKit&, heft::Transform&, heft::Random&, float x, float z);

void ParkTouch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    FlowerPatch(kit, decor, rng, x, z, 0.9f);
}

void BeachTouch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    switch (rng.Range(0, 2)) {
    case 0:
        return Towel(kit, decor, rng, x, z);
    case 1:
        return Puddle(kit, decor, x, z, 0.9f, 0x8FDDF7);
    default:
        return Starfish(kit, decor, rng, x, z);
    }
}

void YardTouch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    switch (rng.Range(0, 2)) {
    case 0:
        return GrassTuft(kit, decor, rng, x, z);
    case 1:
        return Puddle(kit, decor, x, z, 1.0f, 0xB09C7C); // a gravel patch
    default:
        return HazardStripe(kit, decor, x, z, 2.0f);
    }
}

// A square steel hatch in the boards.
void Hatch(MapKit& kit, heft::Transform& decor, float x, float z) {
    kit.Part(decor, "Hatch", kit.box, 0x6B7480, {{x, 0.01f, z}, {1.2f, 0.02f, 1.2f}});
    for (const float along : {-0.35f, 0.0f, 0.35f})
        kit.Part(decor, "Rib", kit.box, 0x889099, {{x, 0.025f, z + along}, {1.1f, 0.02f, 0.1f}});
}

void DockTouch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    if (rng.Range(0, 1) == 0) return Puddle(kit, decor, x, z, 0.6f, 0x7FB3D1);
    Hatch(kit, decor, x, z);
}

void CityTouch(MapKit& kit, heft::Transform& decor, heft::Random& rng, float x, float z) {
    if (rng.Range(0, 2) == 0) return Puddle(kit, decor, x, z, 0.7f, 0x9FB4C8);
    Manhole(kit, decor, x, z);
}

Touch TouchFor(MapTheme theme) {
    switch (theme) {
    case MapTheme::Park:
        return ParkTouch;
    case MapTheme::Beach:
        return BeachTouch;
    case MapTheme::Yard:
        return YardTouch;
    case MapTheme::Dock:
        return DockTouch;
    case MapTheme::City:
        return CityTouch;
    }
    return ParkTouch;
}

// --- Scenery beyond the fence ---

constexpr float kSurroundTop = -0.05f; // the ground or water beyond the fence

// One prop at (x, z), facing the map; `scale` varies its size.
using Prop = void (*)(MapKit&, heft::Transform&, heft::Random&, float x, float z, int index);

void TreeProp(MapKit& kit, heft::Transform& scenery, heft::Random& rng, float x, float z, int index) {
    const float s = rng.Range(0.9f, 1.4f);
    heft::GameObject* tree = heft::CreateGameObject("Tree", &scenery);
    tree->transform.SetLocalPosition({x, kSurroundTop, z});
    const MapObstacle look{ObstacleLook::Tree, x, z, 1.4f * s, 5.0f * s, 1.4f * s, 0};
    PieceModels::BuildObstacleLook(kit, tree->transform, look, MapTheme::Park, index);
}

void HouseProp(MapKit& kit, heft::Transform& scenery, heft::Random& rng, float x, float z, int index) {
    constexpr std::array<std::uint32_t, 5> kWalls{0xF2E3CF, 0xCFDDEB, 0xF3CDB8, 0xD7EBD5, 0xE9D4F0};
    const std::uint32_t wall = kWalls[static_cast<std::size_t>(index) % kWalls.size()];
    const float w = rng.Range(6.0f, 9.0f), d = rng.Range(6.0f, 8.0f), h = rng.Range(6.0f, 15.0f);
    kit.Part(scenery, "House", kit.box, wall, {{x, kSurroundTop + h / 2, z}, {w, h, d}});
    kit.Part(scenery, "Roof", kit.box, Darken(wall, 0.25f),
             {{x, kSurroundTop + h + 0.15f, z}, {w + 0.3f, 0.3f, d + 0.3f}});
    for (float y = 1.6f; y < h - 1.0f; y += 2.6f) // a band of windows round each storey
        kit.Part(scenery, "Windows", kit.box, 0x5B7FA6,
                 {{x, kSurroundTop + y, z}, {w + 0.04f, 0.9f, d + 0.04f}});
}

void CrateProp(MapKit& kit, heft::Transform& scenery, heft::Random& rng, float x, float z, int index) {
    const int stack = 1 + rng.Range(0, 2);
    for (int i = 0; i < stack; ++i) {
        heft::GameObject* crate = heft::CreateGameObject("Crate", &scenery);
        crate->transform.SetLocalPosition(
            {x + rng.Range(-0.2f, 0.2f), kSurroundTop + 1.5f * static_cast<float>(i), z});
        crate->transform.SetLocalEulerAngles({0, rng.Range(-15.0f, 15.0f), 0});
        const MapObstacle look{ObstacleLook::Crate, 0, 0, 1.5f, 1.5f, 1.5f, 0};
        PieceModels::BuildObstacleLook(kit, crate->transform, look, MapTheme::Yard, index);
    }
}

void BuoyProp(MapKit& kit, heft::Transform& scenery, heft::Random& rng, float x, float z, int index) {
    if (index % 4 == 1) { // now and then a moored boat instead
        constexpr std::array<std::uint32_t, 3> kHulls{0xFFFFFF, 0xFF6F59, 0x3D8BFF};
        const std::uint32_t hull = kHulls[static_cast<std::size_t>(rng.Range(0, 2))];
        const float yaw = rng.Range(-20.0f, 20.0f);
        heft::GameObject* boat = heft::CreateGameObject("Boat", &scenery);
        boat->transform.SetLocalPosition({x, kSurroundTop, z});
        boat->transform.SetLocalEulerAngles({0, yaw, 0});
        kit.Part(boat->transform, "Hull", kit.roundedBox, hull, {{0, 0.3f, 0}, {2.4f, 0.9f, 5.5f}});
        kit.Part(boat->transform, "Deck", kit.box, 0xC99A66, {{0, 0.76f, 0}, {2.0f, 0.05f, 5.0f}});
        kit.Part(boat->transform, "Cabin", kit.roundedBox, 0xF4F4F4, {{0, 1.3f, -0.6f}, {1.6f, 1.1f, 2.0f}});
        kit.Part(boat->transform, "Glass", kit.box, 0x27385E, {{0, 1.5f, 0.41f}, {1.3f, 0.4f, 0.04f}});
        return;
    }
    kit.Part(scenery, "Buoy", kit.cylinder, 0xFF5A3C, {{x, kSurroundTop + 0.25f, z}, {0.7f, 0.7f, 0.7f}});
    kit.Part(scenery, "Band", kit.cylinder, 0xFFFFFF, {{x, kSurroundTop + 0.35f, z}, {0.72f, 0.2f, 0.72f}});
    kit.Part(scenery, "Top", kit.cone, 0xFF5A3C, {{x, kSurroundTop + 0.85f, z}, {0.4f, 0.5f, 0.4f}});
}

struct SceneryStyle {
    Prop prop;
    float spacing; // metres between props
    float offset;  // metres from the fence to the first row
};

SceneryStyle SceneryFor(MapTheme theme) {
    switch (theme) {
    case MapTheme::Park:
        return {TreeProp, 4.0f, 3.0f};
    case MapTheme::Beach:
    case MapTheme::Dock:
        return {BuoyProp, 7.0f, 6.0f};
    case MapTheme::Yard:
        return {CrateProp, 4.5f, 2.5f};
    case MapTheme::City:
        return {HouseProp, 10.0f, 7.0f};
    }
    return {TreeProp, 4.0f, 3.0f};
}

// Low touches of the theme on the ground in front of the fence, where tall props would stand
// between the camera and the map: flower beds before a park, gravel and weeds before a yard,
// manholes and puddles before the city, buoys on the water before a beach or a dock. Seen when
// the view reaches past the map's near edge, it is more of the surroundings, not a bare band.
void FrontTouches(MapKit& kit, heft::Transform& scenery, const MapData& map, heft::Random& rng) {
    constexpr float kSpacing = 4.5f;                  // metres between touches along a row
    constexpr std::array<float, 2> kRows{3.2f, 7.0f}; // metres from the fence
    const bool water = map.theme == MapTheme::Beach || map.theme == MapTheme::Dock;
    const Touch touch = TouchFor(map.theme);
    int index = 0;
    for (const float out : kRows) {
        const float z = -map.depth / 2 - out;
        const int count = static_cast<int>((map.width + 2 * out) / kSpacing);
        for (int i = 0; i <= count; ++i) {
            const float x = -map.width / 2 - out + (map.width + 2 * out) * static_cast<float>(i) / count +
                            rng.Range(-1.0f, 1.0f);
            const float at = z + rng.Range(-0.8f, 0.8f);
            if (water)
                BuoyProp(kit, scenery, rng, x, at, index * 4); // buoys only: a boat would hide the quay
            else
                touch(kit, scenery, rng, x, at);
            ++index;
        }
    }
}

} // namespace

const ThemePalette& MapDressing::PaletteFor(MapTheme theme) {
    return kPalettes[static_cast<std::size_t>(theme)];
}

void MapDressing::BuildFloorLook(MapKit& kit, heft::Transform& floor, const MapData& map) {
    const ThemePalette& p = PaletteFor(map.theme);
    (p.floorBands ? FloorBands : FloorTiles)(kit, floor, map, p);
    // A strip round the fence, then ground far wider than any view of the map, each a little
    // lower than the last so they never fight over a pixel.
    constexpr float kRim = 1.6f, kSurround = 600.0f;
    kit.Part(floor, "Rim", kit.box, p.rim,
             {{0, -0.12f, 0}, {map.width + 2 * kRim, 0.2f, map.depth + 2 * kRim}});
    kit.Part(floor, "Surround", kit.box, p.surround, {{0, -0.15f, 0}, {kSurround, 0.2f, kSurround}});
}

void MapDressing::BuildFenceLook(MapKit& kit, heft::Transform& fence, const MapData& map) {
    const FenceLook look = FenceFor(map.theme);
    // The posts' inner faces on the floor's edge.
    const float x = map.width / 2 + look.postWidth / 2, z = map.depth / 2 + look.postWidth / 2;
    const Vec3 corners[] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    for (int i = 0; i < 4; ++i)
        FenceSide(kit, fence, look, corners[i], corners[(i + 1) % 4]);
}

void MapDressing::BuildLedgeLook(MapKit& kit, heft::Transform& root, const MapLedge& ledge, MapTheme theme) {
    const ThemePalette& p = PaletteFor(theme);
    constexpr float kTop = 0.12f, kLip = 0.06f;
    kit.Part(root, "Body", kit.box, p.ledgeSide,
             {{0, (ledge.h - kTop) / 2, 0}, {ledge.w, ledge.h - kTop, ledge.d}});
    kit.Part(root, "Top", kit.box, p.ledgeTop,
             {{0, ledge.h - kTop / 2, 0}, {ledge.w + kLip, kTop, ledge.d + kLip}});
    if (ledge.ramp == RampSide::None) return;
    // Under the ramp a stepped wedge of the ledge's body, each step just under the slab, so the
    // ramp reads as solid ground from the side instead of a plank over nothing.
    constexpr int kSteps = 5;
    const MapFootprint foot = ledge.RampFootprint();
    const bool alongX = ledge.ramp == RampSide::PlusX || ledge.ramp == RampSide::MinusX;
    const float run = alongX ? 2 * foot.halfW : 2 * foot.halfD;
    const float outward = (ledge.ramp == RampSide::PlusX || ledge.ramp == RampSide::PlusZ) ? 1.0f : -1.0f;
    const float start =
        alongX ? foot.x - ledge.x - outward * foot.halfW : foot.z - ledge.z - outward * foot.halfD;
    for (int k = 0; k < kSteps; ++k) {
        const float height =
            ledge.h * (1.0f - static_cast<float>(k + 1) / kSteps) - 1.2f * MapBuilder::kRampThickness;
        if (height <= 0.02f) break;
        const float mid = start + outward * run * (static_cast<float>(k) + 0.5f) / kSteps;
        const float length = run / kSteps;
        const Vec3 at =
            alongX ? Vec3(mid, height / 2, foot.z - ledge.z) : Vec3(foot.x - ledge.x, height / 2, mid);
        const Vec3 size =
            alongX ? Vec3(length, height, 2 * foot.halfD) : Vec3(2 * foot.halfW, height, length);
        kit.Part(root, "Wedge", kit.box, p.ledgeSide, {at, size});
    }
}

void MapDressing::BuildRampLook(MapKit& kit, heft::Transform& root, const heft::Vec3& size, bool runAlongX,
                                MapTheme theme) {
    const ThemePalette& p = PaletteFor(theme);
    // A solid body in the ledge's own material (stone, boards, steel, concrete), its walking
    // face a lighter shade of it inside a kerb: a slab as pale as the lawn read as glass.
    const float run = runAlongX ? size.x : size.z, across = runAlongX ? size.z : size.x;
    constexpr float kKerb = 0.14f; // metres of the body showing along each side of the face
    kit.Part(root, "Slab", kit.box, p.ledgeSide, {{0, 0, 0}, size});
    const Vec3 face = runAlongX ? Vec3(run, 0.02f, across - 2 * kKerb) : Vec3(across - 2 * kKerb, 0.02f, run);
    kit.Part(root, "Face", kit.box, Lighten(p.ledgeSide, 0.3f), {{0, size.y / 2 + 0.005f, 0}, face});
    const int stripes = std::max(2, static_cast<int>(run / 0.9f));
    for (int i = 0; i < stripes; ++i) {
        const float along = -run / 2 + run * (static_cast<float>(i) + 0.5f) / static_cast<float>(stripes);
        const Vec3 at = runAlongX ? Vec3(along, size.y / 2 + 0.02f, 0) : Vec3(0, size.y / 2 + 0.02f, along);
        const Vec3 stripe = runAlongX ? Vec3(0.22f, 0.02f, (across - 2 * kKerb) * 0.86f)
                                      : Vec3((across - 2 * kKerb) * 0.86f, 0.02f, 0.22f);
        kit.Part(root, "Stripe", kit.box, p.rampStripe, {at, stripe});
    }
}

void MapDressing::BuildScenery(MapKit& kit, heft::Transform& decor, const MapData& map) {
    const SceneryStyle style = SceneryFor(map.theme);
    heft::Random rng(SeedOf(map) ^ 0x5CE7E5ull);
    heft::GameObject* scenery = heft::CreateGameObject("Scenery", &decor);
    const float x = map.width / 2 + style.offset, z = map.depth / 2 + style.offset;
    int index = 0;
    const auto row = [&](Vec3 from, Vec3 to) {
        const int count = std::max(1, static_cast<int>(glm::length(to - from) / style.spacing));
        for (int i = 0; i <= count; ++i) {
            const Vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(count));
            const float jitter = style.spacing * 0.25f;
            style.prop(kit, scenery->transform, rng, at.x + rng.Range(-jitter, jitter),
                       at.z + rng.Range(-jitter, jitter), index++);
        }
    };
    // The side rows start a jitter's width behind the front edge, so nothing stands in front.
    const float front = -map.depth / 2 + style.spacing * 0.25f;
    row({-x, 0, z}, {x, 0, z});                      // along the back
    row({-x, 0, front}, {-x, 0, z - style.spacing}); // down the left
    row({x, 0, front}, {x, 0, z - style.spacing});   // down the right
    FrontTouches(kit, scenery->transform, map, rng);
}

void MapDressing::BuildDecor(MapKit& kit, heft::Transform& decor, const MapData& map) {
    FreeFloor free(map);
    if (map.theme == MapTheme::City) PaintedLines(kit, decor, map, free, 0xFFFFFF);
    if (map.theme == MapTheme::Dock) PaintedLines(kit, decor, map, free, 0xFFC83D);
    heft::Random rng(SeedOf(map));
    const Touch touch = TouchFor(map.theme);
    constexpr float kAreaPerTouch = 90.0f; // square metres of floor per touch
    constexpr int kMaxTouches = 28, kTries = 12;
    const int wanted = std::min(kMaxTouches, static_cast<int>(map.width * map.depth / kAreaPerTouch));
    for (int i = 0; i < wanted; ++i)
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const float x = rng.Range(-map.width / 2, map.width / 2);
            const float z = rng.Range(-map.depth / 2, map.depth / 2);
            constexpr float kRadius = 1.1f;
            if (!free.Free(x, z, kRadius)) continue;
            free.Take(x, z, kRadius);
            touch(kit, decor, rng, x, z);
            break;
        }
}
