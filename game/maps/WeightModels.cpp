#include "game/maps/WeightModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Layers.h"
#include "game/maps/HeavyMark.h"
#include "game/maps/ItemWeight.h"
#include "game/maps/MapKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using heft::Vec3;

// Paints shared by the looks.
constexpr std::uint32_t kSteel = 0xC3CCD6;     // bars and grips
constexpr std::uint32_t kDarkSteel = 0x464C5A; // collars, handles, chassis
constexpr std::uint32_t kRubber = 0x2B2D3A;
constexpr std::uint32_t kGold = 0xFFC83D;
constexpr std::uint32_t kDeepGold = 0xE09A12;
constexpr std::uint32_t kHalo = 0xFFE27A;
constexpr std::uint32_t kBrass = 0xF2C14E; // the safe's dial, kept apart from the bonus gold
constexpr float kBlobSpread = 1.15f;       // the renderer's blob radius over a part's half extent

class LookBuilder;
using LookFn = void (*)(LookBuilder&);
enum class Fit { Box, Ball }; // the collider about the look's centre

// One weight kind's look: everything that differs from one kind to another (the table,
// kKinds, is after the builders).
struct WeightKind {
    const char* name;
    const char* title;    // what a player calls it
    Vec3 size;            // full extents, metres, as modelled
    std::uint32_t accent; // the kind's own colour
    std::uint32_t second; // its companion shade
    float shown;          // drawn this much bigger than modelled: small pieces must read on a phone
    LookFn build;         // its parts
    Fit fit = Fit::Box;
    Vec3 Shown() const { return size * shown; }
};

// Builds one look's parts under its root, from the look's base (y = 0 where it rests), and
// gives the part with the widest footprint a blob shadow as big as the whole look (a round blob
// as wide as a long look's mean width, so a barbell does not lie in a puddle).
class LookBuilder {
public:
    LookBuilder(MapKit& kit, heft::Transform& root, const WeightKind& info, bool bonus)
        : kit(kit), accent(bonus ? kGold : info.accent), second(bonus ? kDeepGold : info.second), root_(root),
          size_(info.Shown()), shown_(info.shown) {}

    MapKit& kit;
    const std::uint32_t accent; // gold on a bonus weight
    const std::uint32_t second;

    void Add(const char* name, const heft::MeshPtr& mesh, std::uint32_t rgb, PartPlacement place) {
        place.at *= shown_;
        place.size *= shown_;
        place.at.y -= size_.y / 2;
        heft::GameObject* part = kit.Part(root_, name, mesh, rgb, place);
        const heft::Mat3 r = glm::mat3_cast(heft::Math::Euler(place.euler));
        const heft::Mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
        const Vec3 extent = a * (place.size * 0.5f);
        const float foot = std::max(extent.x, extent.z);
        if (foot > shadowFoot_) {
            shadowFoot_ = foot;
            shadowPart_ = part;
        }
    }
    // A shape lying along x (bars, plates, wheels): `length` along x, `diameter` across.
    void AlongX(const char* name, const heft::MeshPtr& mesh, std::uint32_t rgb, const Vec3& at,
                float diameter, float length) {
        Add(name, mesh, rgb, {at, {diameter, length, diameter}, {0, 0, 90}});
    }
    // A shape facing along z (dials): `length` along z.
    void AlongZ(const char* name, const heft::MeshPtr& mesh, std::uint32_t rgb, const Vec3& at,
                float diameter, float length) {
        Add(name, mesh, rgb, {at, {diameter, length, diameter}, {90, 0, 0}});
    }
    void Finish() {
        if (!shadowPart_) return;
        auto* renderer = shadowPart_->GetComponent<heft::MeshRenderer>();
        renderer->castShadow = true;
        const float radius = 0.55f * std::sqrt(size_.x * size_.z) + 0.05f;
        renderer->shadowScale = radius / (kBlobSpread * shadowFoot_);
    }

private:
    heft::Transform& root_;
    Vec3 size_;
    float shown_;
    heft::GameObject* shadowPart_ = nullptr;
    float shadowFoot_ = 0;
};

void SmallDumbbell(LookBuilder& b) {
    const float y = 0.075f;
    b.AlongX("Grip", b.kit.cylinder, kSteel, {0, y, 0}, 0.045f, 0.2f);
    for (const float side : {-1.0f, 1.0f})
        b.AlongX("Head", b.kit.hexPrism, b.accent, {side * 0.13f, y, 0}, 0.15f, 0.09f);
}

void Dumbbell(LookBuilder& b) {
    const float y = 0.12f;
    b.AlongX("Grip", b.kit.cylinder, kSteel, {0, y, 0}, 0.04f, 0.3f);
    b.AlongX("Knurl", b.kit.cylinder, Darken(kSteel, 0.25f), {0, y, 0}, 0.048f, 0.12f);
    for (const float side : {-1.0f, 1.0f}) {
        b.AlongX("Plate", b.kit.cylinder, b.accent, {side * 0.155f, y, 0}, 0.24f, 0.05f);
        b.AlongX("Plate", b.kit.cylinder, b.second, {side * 0.2f, y, 0}, 0.19f, 0.04f);
        b.AlongX("Collar", b.kit.cylinder, kDarkSteel, {side * 0.235f, y, 0}, 0.07f, 0.03f);
    }
}

void Kettlebell(LookBuilder& b) {
    b.Add("Base", b.kit.cylinder, b.second, {{0, 0.02f, 0}, {0.26f, 0.04f, 0.26f}});
    b.Add("Bell", b.kit.sphere, b.accent, {{0, 0.215f, 0}, {0.42f, 0.39f, 0.42f}});
    for (const float side : {-1.0f, 1.0f}) {
        b.Add("Horn", b.kit.cylinder, kDarkSteel, {{side * 0.11f, 0.4f, 0}, {0.065f, 0.13f, 0.065f}});
        b.Add("Elbow", b.kit.sphere, kDarkSteel, {{side * 0.11f, 0.465f, 0}, {0.065f, 0.065f, 0.065f}});
    }
    b.AlongX("Handle", b.kit.cylinder, kDarkSteel, {0, 0.465f, 0}, 0.065f, 0.22f);
}

void Barbell(LookBuilder& b) {
    const float y = 0.225f;
    b.AlongX("Bar", b.kit.cylinder, kSteel, {0, y, 0}, 0.05f, 1.6f);
    for (const float side : {-1.0f, 1.0f}) {
        b.AlongX("Plate", b.kit.cylinder, b.accent, {side * 0.5f, y, 0}, 0.45f, 0.07f);
        b.AlongX("Plate", b.kit.cylinder, b.second, {side * 0.57f, y, 0}, 0.36f, 0.06f);
        b.AlongX("Collar", b.kit.cylinder, kDarkSteel, {side * 0.625f, y, 0}, 0.09f, 0.04f);
    }
}

void PlateStack(LookBuilder& b) {
    constexpr float kThick = 0.08f;
    const float diameters[] = {0.8f, 0.7f, 0.6f, 0.5f};
    for (int i = 0; i < 4; ++i)
        b.Add("Plate", b.kit.cylinder, i % 2 == 0 ? b.accent : b.second,
              {{0, kThick * (static_cast<float>(i) + 0.5f), 0}, {diameters[i], kThick, diameters[i]}});
    b.Add("Hub", b.kit.cylinder, kRubber, {{0, 4 * kThick + 0.005f, 0}, {0.18f, 0.01f, 0.18f}});
    b.Add("Pin", b.kit.cylinder, kSteel, {{0, 0.225f, 0}, {0.07f, 0.45f, 0.07f}});
}

void Tyre(LookBuilder& b) {
    b.Add("Tread", b.kit.cylinder, kRubber, {{0, 0.17f, 0}, {1.0f, 0.34f, 1.0f}});
    b.Add("Wall", b.kit.cylinder, b.accent, {{0, 0.1725f, 0}, {0.8f, 0.345f, 0.8f}});
    b.Add("Bead", b.kit.cylinder, Darken(kRubber, 0.2f), {{0, 0.175f, 0}, {0.56f, 0.35f, 0.56f}});
}

void Anvil(LookBuilder& b) {
    b.Add("Foot", b.kit.box, b.second, {{0, 0.07f, 0}, {0.56f, 0.14f, 0.36f}});
    b.Add("Waist", b.kit.box, b.accent, {{-0.04f, 0.245f, 0}, {0.3f, 0.21f, 0.22f}});
    b.Add("Top", b.kit.box, b.accent, {{-0.105f, 0.45f, 0}, {0.69f, 0.2f, 0.34f}});
    b.Add("Face", b.kit.box, Lighten(b.accent, 0.45f), {{-0.105f, 0.554f, 0}, {0.65f, 0.012f, 0.3f}});
    // The horn points along +x: the cone's axis (+y) turned onto +x, its base against the top.
    b.Add("Horn", b.kit.cone, b.accent, {{0.345f, 0.46f, 0}, {0.16f, 0.21f, 0.2f}, {0, 0, -90}});
}

void Boulder(LookBuilder& b) {
    b.Add("Stone", b.kit.rockSphere, b.accent, {{0, 0.475f, 0}, {1.2f, 0.95f, 1.05f}});
    b.Add("Lump", b.kit.rockSphere, Lighten(b.accent, 0.2f), {{0.22f, 0.66f, -0.18f}, {0.55f, 0.45f, 0.5f}});
    b.Add("Lump", b.kit.rockSphere, b.second, {{-0.3f, 0.3f, 0.25f}, {0.5f, 0.4f, 0.45f}});
}

void Safe(LookBuilder& b) {
    for (const float x : {-0.36f, 0.36f})
        for (const float z : {-0.3f, 0.3f})
            b.Add("Foot", b.kit.box, kDarkSteel, {{x, 0.04f, z}, {0.12f, 0.08f, 0.12f}});
    // The body sits back so that the door, dial and handle on its front stay inside the box.
    b.Add("Body", b.kit.roundedBox, b.accent, {{0, 0.69f, 0.05f}, {0.95f, 1.22f, 0.75f}});
    b.Add("Door", b.kit.roundedBox, Lighten(b.accent, 0.3f), {{0, 0.69f, -0.335f}, {0.76f, 1.0f, 0.04f}});
    b.AlongZ("Dial", b.kit.cylinder, b.accent == kGold ? kDeepGold : kBrass, {0, 0.86f, -0.37f}, 0.28f,
             0.04f);
    b.AlongZ("Knob", b.kit.cylinder, kDarkSteel, {0, 0.86f, -0.4f}, 0.08f, 0.04f);
    b.Add("Handle", b.kit.box, kSteel, {{0, 0.55f, -0.375f}, {0.32f, 0.05f, 0.05f}});
}

void Truck(LookBuilder& b) {
    for (const float z : {1.0f, -0.55f, -1.05f})
        for (const float side : {-1.0f, 1.0f}) {
            b.AlongX("Wheel", b.kit.cylinder, kRubber, {side * 0.62f, 0.28f, z}, 0.56f, 0.22f);
            b.AlongX("Hub", b.kit.cylinder, kSteel, {side * 0.63f, 0.28f, z}, 0.26f, 0.23f);
        }
    b.Add("Chassis", b.kit.box, kDarkSteel, {{0, 0.42f, 0}, {1.2f, 0.2f, 2.9f}});
    b.Add("Cab", b.kit.roundedBox, b.accent, {{0, 1.0f, 1.0f}, {1.45f, 1.05f, 0.95f}});
    b.Add("Windscreen", b.kit.box, 0x27385E, {{0, 1.2f, 1.47f}, {1.2f, 0.42f, 0.04f}});
    b.Add("Bumper", b.kit.box, kSteel, {{0, 0.52f, 1.45f}, {1.45f, 0.16f, 0.1f}});
    for (const float side : {-1.0f, 1.0f})
        b.Add("Lamp", b.kit.box, 0xFFF3B0, {{side * 0.52f, 0.72f, 1.48f}, {0.22f, 0.12f, 0.04f}});
    b.Add("Cargo", b.kit.roundedBox, 0xF5F7FA, {{0, 1.05f, -0.525f}, {1.46f, 1.1f, 1.95f}});
    b.Add("Stripe", b.kit.box, b.second, {{0, 0.95f, -0.525f}, {1.5f, 0.18f, 1.9f}});
}

void Block(LookBuilder& b) {
    b.Add("Block", b.kit.roundedBox, b.accent, {{0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}});
}

// The kinds with a look of their own, by kind (idWeight).
constexpr std::array<WeightKind, WeightModels::kLooks> kKinds{{
    {"dumbbell_small", "SMALL DUMBBELL", {0.35f, 0.15f, 0.15f}, 0xFF4FA3, 0xE0287F, 1.4f, SmallDumbbell},
    {"dumbbell", "DUMBBELL", {0.5f, 0.24f, 0.24f}, 0x29B6F6, 0x0A85D1, 1.2f, Dumbbell},
    {"kettlebell", "KETTLEBELL", {0.42f, 0.5f, 0.42f}, 0xFF8F1F, 0xE56A00, 1.5f, Kettlebell},
    {"barbell", "BARBELL", {1.6f, 0.45f, 0.45f}, 0xF03A3A, 0xB71C1C, 1.05f, Barbell},
    {"plate_stack", "PLATE STACK", {0.8f, 0.45f, 0.8f}, 0xD946EF, 0xA425C4, 1.25f, PlateStack},
    {"tyre", "TYRE", {1.0f, 0.35f, 1.0f}, 0x8BE33A, 0x5FB71A, 1.2f, Tyre},
    {"anvil", "ANVIL", {0.9f, 0.56f, 0.36f}, 0x7C5CFF, 0x5638D6, 1.25f, Anvil},
    {"boulder", "BOULDER", {1.2f, 0.95f, 1.05f}, 0x8496B8, 0x687A9C, 1.1f, Boulder, Fit::Ball},
    {"safe", "SAFE", {0.95f, 1.3f, 0.85f}, 0x1FB873, 0x13925A, 1, Safe},
    {"truck", "TRUCK", {1.5f, 1.6f, 3.0f}, 0x2F6BFF, 0x1A4FD6, 1, Truck},
}};
constexpr bool EveryKindHasALook() {
    for (const WeightKind& kind : kKinds)
        if (!kind.build) return false;
    return true;
}
static_assert(EveryKindHasALook(), "every kind of kLooks has a row");
// Any other kind: a plain block.
constexpr WeightKind kBlock{"block", "WEIGHT", {1.0f, 1.0f, 1.0f}, 0x90A4AE, 0x607D8B, 1, Block};

const WeightKind& KindOf(int kind) {
    return kind >= 0 && kind < WeightModels::kLooks ? kKinds[static_cast<std::size_t>(kind)] : kBlock;
}

// The bonus marks: a glowing halo on the ground (two discs, brighter in the middle) and a gem
// floating over the weight.
void BonusMarks(MapKit& kit, heft::Transform& root, const Vec3& size) {
    const float foot = std::max(size.x, size.z);
    const float halo = foot * 1.3f + 0.5f;
    const float ground = -size.y / 2;
    kit.Part(root, "Halo", kit.cylinder, kit.Glow(kHalo, 0.4f),
             {{0, ground + 0.012f, 0}, {halo, 0.01f, halo}});
    kit.Part(root, "Halo", kit.cylinder, kit.Glow(kHalo, 0.45f),
             {{0, ground + 0.018f, 0}, {halo * 0.7f, 0.01f, halo * 0.7f}});
    const float gem = std::clamp(foot * 0.45f, 0.3f, 0.7f);
    kit.Part(root, "Gem", kit.gem, kit.Shine(kHalo),
             {{0, size.y / 2 + gem * 1.2f, 0}, {gem * 0.7f, gem, gem * 0.7f}, {0, 45, 0}});
}

// A dark padlock floating over the weight, shown while the weight is too heavy (HeavyMark):
// one unlit mesh, so it reads the same from every side and on every floor, in no kind's
// colour, and switching a map's worth of them costs one renderer each; sized by the weight's
// footprint and kept above a bonus weight's gem.
heft::GameObject* Padlock(MapKit& kit, heft::Transform& root, const Vec3& size, bool bonus) {
    constexpr std::uint32_t kLock = 0x2E3440;
    const float foot = std::max(size.x, size.z);
    const float s = std::clamp(foot * 0.38f, 0.3f, 0.7f); // the body's width
    const float gemClear = bonus ? std::clamp(foot * 0.45f, 0.3f, 0.7f) * 1.8f : 0.0f;
    heft::GameObject* lock = kit.Part(root, "Padlock", kit.padlock, kit.Shine(kLock),
                                      {{0, size.y / 2 + gemClear + s * 0.55f + 0.15f, 0}, Vec3(s)});
    lock->SetActive(false); // until its HeavyMark finds the weight too heavy
    return lock;
}

void AddCollider(heft::GameObject& root, const WeightKind& kind) {
    const Vec3 size = kind.Shown();
    if (kind.fit == Fit::Ball) {
        // A round look: a ball that fits its middle.
        root.AddComponent<heft::SphereCollider>((size.x + size.y + size.z) / 6.0f);
        return;
    }
    root.AddComponent<heft::BoxCollider>(size);
}

// "<prefix><look>", with `bonus` after it for a bonus weight and the kind's number for a kind
// without a look of its own.
std::string KindName(const char* prefix, int kind, bool bonus) {
    std::string name = std::string(prefix) + WeightModels::LookName(kind);
    if (bonus) name += "_bonus";
    if (kind >= WeightModels::kLooks || kind < 0) name.append("_").append(std::to_string(kind));
    return name;
}

} // namespace

heft::Vec3 WeightModels::Size(int kind) {
    return KindOf(kind).Shown();
}

const char* WeightModels::LookName(int kind) {
    return KindOf(kind).name;
}

const char* WeightModels::Title(int kind) {
    return KindOf(kind).title;
}

std::string WeightModels::IconName(int kind) {
    return KindName("icon_", kind, false);
}

std::uint32_t WeightModels::Accent(int kind, bool bonus) {
    return bonus ? kGold : KindOf(kind).accent;
}

heft::GameObject* BuildWeightTemplate(int kind, bool bonus, heft::Scene& owner) {
    const std::string name = KindName("weight_", kind, bonus);
    for (heft::GameObject* t : owner.Templates())
        if (t->name == name) return t;
    const bool known = kind >= 0 && kind < WeightModels::kLooks;
    if (!known) heft::Log::Error("weight kind {} has no look of its own; a plain block stands in", kind);

    const WeightKind& info = KindOf(kind);
    heft::GameObject* root = heft::CreateTemplate(name, nullptr, &owner);
    root->layer = Layers::Weights;
    auto* item = root->AddComponent<ItemWeight>();
    item->idWeight = kind;
    item->isBonus = bonus;
    AddCollider(*root, info);

    MapKit& kit = MapKit::For(owner);
    LookBuilder builder(kit, root->transform, info, bonus);
    info.build(builder);
    builder.Finish();
    if (bonus) BonusMarks(kit, root->transform, info.Shown());
    if (kind > 0) { // every size level lifts the lightest kind
        auto* heavy = root->AddComponent<HeavyMark>();
        heavy->idWeight = kind;
        heavy->mark = Padlock(kit, root->transform, info.Shown(), bonus);
    }
    return root;
}
