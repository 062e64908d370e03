/*
 * Builds the templates that the effect manager copies, in code rather than from content. The small
 * helpers each add one layer to a root: Burst makes a child with a one-shot particle system, and
 * Stars, FloorRing, Flash and ConfettiStrips shape such a system into a look. The burst recipes
 * start from BurstRoot, which gives the root its timed switch-off, and stack layers on it; the
 * floating text and the coins build their own roots. BuildEffectTemplates runs the recipes and
 * stores the results, and their order there fixes the effect numbers.
 */
#include "game/effects/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiParticleRenderer.h"
#include "game/core/OffPool.h"
#include "game/effects/EffectManager.h"
#include "game/effects/FollowParentScale.h"
#include "game/effects/FxTxtCountFly.h"
#include "game/effects/ParticleFlyUI.h"
#include "game/effects/ParticleMoveTarget.h"

using heft::Color;
using heft::GameObject;
using heft::ParticleLook;
using heft::ParticleSystem;
using heft::Vec3;
using heft::Math::Hex;

namespace {

// The longest particles are the confetti strips, at up to 1.8 s. A layer that lives longer than
// this would be cut off in view, so raise this value along with such a lifetime.
constexpr float kBurstLife = 2.0f; // seconds every burst stays out: past its longest particle

// The colours of the effects.
const Color kWhite = Hex(0xFFFFFF);
const Color kGold = Hex(0xFFC83D), kDeepGold = Hex(0xFF9F1C), kPaleGold = Hex(0xFFE58A);
const Color kCyan = Hex(0x6CF3FF), kSky = Hex(0x3EA8FF);
// The array behind a list declared at namespace scope lasts as long as the list itself, so it can
// be read whenever a template is built.
const std::initializer_list<Color> kConfetti = {Hex(0xFF4FA3), Hex(0xFFD23F), Hex(0x3EC1FF),
                                                Hex(0x5BE37A), Hex(0xA66BFF), Hex(0xFF8A3D)};

GameObject* BurstRoot(const char* name, heft::Scene& owner) {
    // No parent: the root stands alone in the owner scene, and its layers are added under it.
    GameObject* root = heft::CreateTemplate(name, nullptr, &owner);
    root->AddComponent<OffPool>()->timeOff = kBurstLife;
    return root;
}

// One burst of `count` particles at the start, no emission after.
ParticleSystem* Burst(GameObject& root, const char* name, int count, heft::SimulationSpace space) {
    // Each layer is a child with its own system, so one effect can mix shapes, blends and
    // simulation spaces. Lifetime, speed, size and shape are left for the caller to set on the
    // returned system.
    GameObject* o = heft::CreateTemplate(name, &root.transform);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.duration = 0.1f;
    ps->main.looping = false;
    // Local for particles that go along with the root, World for those that stay where they were
    // thrown when the root moves on.
    ps->main.simulationSpace = space;
    // The cap equals the burst, so the whole burst fits and no room is kept for more.
    ps->main.maxParticles = count;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, count}};
    // Full until near the end of their life, then gone: a crisp burst rather than a smear.
    ps->colorOverLifetime.Set({{0.0f, Color(1.0f)}, {0.7f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}});
    return ps;
}

void Stars(ParticleSystem& ps, std::initializer_list<Color> colors, heft::RandomRange speed,
           heft::RandomRange size) {
    // Sets the look, colours, speed, size and spin; the caller still has to choose the emitting
    // shape, the lifetime and any drag or gravity.
    ps.look = ParticleLook::Star;
    ps.main.startPalette.Set(colors);
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startRotation = {0, 72};
    ps.main.startAngularVelocity = {60, 240};
    // The shrinking overlaps the fade that Burst sets: a star of size 0.5 living 1 s is full size
    // until 0.6 s, starts to fade at 0.7 s and ends at size 0.15.
    ps.sizeOverLifetime.Set({{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.3f}});
}

// A ring that runs out along the floor (the circle shape turned into the ground plane).
void FloorRing(GameObject& root, const Color& color, float speed, float size) {
    ParticleSystem* ring = Burst(root, "Ring", 48, heft::SimulationSpace::Local);
    // A quarter turn about x lays the circle flat; without it the ring would run out upright.
    ring->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    // Lifted slightly, so the ring does not lie exactly at the height of the root's origin.
    ring->transform().SetLocalPosition(Vec3(0, 0.05f, 0));
    ring->shape.shape = heft::EmitShape::Circle;
    ring->shape.radius = 0.25f;
    ring->main.startLifetime = {0.35f, 0.4f};
    // Both ends of the speed range are the same, and so are those of the size, so the particles
    // keep together as one ring instead of scattering into a disc.
    ring->main.startSpeed = {speed, speed};
    ring->main.startSize = {size, size};
    ring->main.startColorA = ring->main.startColorB = color;
    ring->drag = 2.5f;
    // Replaces the late fade from Burst with a steady one: halfway through its life the ring is at
    // half strength, where other layers are still full.
    ring->colorOverLifetime.Set({{0.0f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}});
}

// One soft glow at `height` over the effect's place that swells and fades.
void Flash(GameObject& root, const Color& color, float size, float life, float height = 0) {
    ParticleSystem* flash = Burst(root, "Flash", 1, heft::SimulationSpace::Local);
    flash->transform().SetLocalPosition(Vec3(0, height, 0));
    // Additive light brightens what is behind it, so the glow never darkens the scene as it fades.
    flash->blend = heft::ParticleBlend::Additive;
    flash->main.startSpeed = {0, 0};
    flash->main.startLifetime = {life, life};
    flash->main.startSize = {size, size};
    flash->main.startColorA = flash->main.startColorB = color;
    // For the impact's flash of size 1.8 and life 0.18 s, this means 0.9 at the start, 1.8 after
    // 0.054 s and 2.16 at the end.
    flash->sizeOverLifetime.Set({{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.2f}});
    flash->colorOverLifetime.Set({{0.0f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}});
}

void ConfettiStrips(GameObject& root, int count, heft::SimulationSpace space) {
    ParticleSystem* ps = Burst(root, "Confetti", count, space);
    ps->look = ParticleLook::Confetti;
    ps->shape.shape = heft::EmitShape::Hemisphere;
    ps->shape.radius = 0.3f;
    ps->main.startPalette.Set(kConfetti);
    // The longest lifetime among the burst layers, and so the one kBurstLife has to cover.
    ps->main.startLifetime = {1.2f, 1.8f};
    ps->main.startSpeed = {4, 8};
    ps->main.startSize = {0.22f, 0.32f};
    ps->main.startRotation = {0, 360};
    ps->main.startAngularVelocity = {200, 600};
    ps->main.gravityModifier = 0.5f;
    ps->drag = 2.2f;
    // Holds full colour until 0.8 of the life instead of the 0.7 from Burst: a strip living 1.5 s
    // starts to fade at 1.2 s.
    ps->colorOverLifetime.Set({{0.0f, Color(1.0f)}, {0.8f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}});
}

GameObject* Impact(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxImpact", owner);
    Flash(*root, kWhite, 1.8f, 0.18f);
    // The sparks and the strips are simulated in the world, while the flash stays with the root.
    ParticleSystem* sparks = Burst(*root, "Sparks", 14, heft::SimulationSpace::World);
    Stars(*sparks, {kWhite, kPaleGold, kGold}, {5, 9}, {0.3f, 0.5f});
    sparks->shape.shape = heft::EmitShape::Sphere;
    sparks->shape.radius = 0.1f;
    sparks->main.startLifetime = {0.3f, 0.5f};
    sparks->drag = 3;
    ConfettiStrips(*root, 16, heft::SimulationSpace::World);
    return root;
}

GameObject* Confetti(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxConfetti", owner);
    // The same strips as in the impact, but 45 instead of 16, so a change to ConfettiStrips shows
    // in both effects.
    ConfettiStrips(*root, 45, heft::SimulationSpace::World);
    Flash(*root, kPaleGold, 1.2f, 0.15f);
    return root;
}

GameObject* UpgradeShimmer(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxUpgrade", owner);
    // This effect can be spawned under a parent, so its root takes a component for the parent's
    // scale. Its layers are simulated locally, which lets them go with the root.
    root->AddComponent<FollowParentScale>();
    ParticleSystem* rise = Burst(*root, "Sparkles", 30, heft::SimulationSpace::Local);
    Stars(*rise, {kCyan, kSky, kWhite, kPaleGold}, {2, 4.5f}, {0.3f, 0.5f});
    rise->shape.shape = heft::EmitShape::Cone;
    rise->shape.radius = 0.7f;
    rise->shape.angle = 10;
    rise->main.startLifetime = {0.6f, 1.0f};
    // Negative gravity: the sparkles are drawn gently upwards while the drag slows them.
    rise->main.gravityModifier = -0.1f;
    rise->drag = 1.2f;
    // The palette's cyan with its opacity lowered to 0.8; the ring's fade starts from there.
    FloorRing(*root, Color(kCyan.x, kCyan.y, kCyan.z, 0.8f), 4, 0.2f);
    return root;
}

GameObject* Growth(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxGrowth", owner);
    root->AddComponent<FollowParentScale>();
    // The glow sits 0.9 above the root and the stars start at 0.8, while the ring stays at the
    // root's own height.
    Flash(*root, Color(1, 0.95f, 0.7f, 0.5f), 2.4f, 0.25f, 0.9f);
    ParticleSystem* burst = Burst(*root, "Stars", 34, heft::SimulationSpace::Local);
    Stars(*burst, {kGold, kDeepGold, kPaleGold, kWhite}, {3, 6}, {0.32f, 0.55f});
    burst->transform().SetLocalPosition(Vec3(0, 0.8f, 0));
    burst->shape.shape = heft::EmitShape::Hemisphere;
    burst->shape.radius = 0.3f;
    burst->main.startLifetime = {0.6f, 0.9f};
    // Enough gravity to bend the stars back down within their life, unlike the upgrade sparkles,
    // which keep rising.
    burst->main.gravityModifier = 0.6f;
    burst->drag = 1.5f;
    FloorRing(*root, kGold, 6, 0.24f);
    return root;
}

GameObject* BonusGlow(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxBonus", owner);
    Flash(*root, Color(1, 0.8f, 0.3f, 0.7f), 2.2f, 0.3f);
    // World space leaves the stars behind if the root moves; there is no floor ring and no scale
    // component here.
    ParticleSystem* stars = Burst(*root, "Stars", 24, heft::SimulationSpace::World);
    Stars(*stars, {kGold, kPaleGold, kWhite}, {2.5f, 5}, {0.3f, 0.5f});
    stars->shape.shape = heft::EmitShape::Sphere;
    stars->shape.radius = 0.2f;
    stars->main.startLifetime = {0.5f, 0.8f};
    stars->main.gravityModifier = 0.3f;
    stars->drag = 1.5f;
    return root;
}

// The wall is 2 x 1.6 x 0.6 at scale 1 and the debris starts at its middle; the spawner scales
// the debris with the wall and paints the chunks in its colours.
GameObject* WallDebris(heft::Scene& owner) {
    GameObject* root = BurstRoot("FxDestroyWall", owner);
    // The spawner looks this child up by name to paint it, so the name must stay the same in both
    // places. Dust is not painted and keeps its pale colour.
    ParticleSystem* chunks = Burst(*root, "Chunks", 48, heft::SimulationSpace::Local);
    chunks->look = ParticleLook::Chunk;
    chunks->shape.shape = heft::EmitShape::Sphere;
    // Half the wall's height of 1.6, so the chunks start across its full height and nearly its
    // full width of 2, and bulge out beyond its depth of 0.6.
    chunks->shape.radius = 0.8f;
    chunks->main.startLifetime = {0.8f, 1.2f};
    chunks->main.startSpeed = {4, 8};
    chunks->main.startSize = {0.28f, 0.55f};
    chunks->main.startRotation = {0, 90};
    chunks->main.startAngularVelocity = {180, 540};
    chunks->main.gravityModifier = 1.8f;
    chunks->drag = 0.4f;
    // Chunks shrink away at the end: one of size 0.4 living 1.2 s is whole until 0.9 s, about 0.2
    // at 1.05 s and gone at 1.2 s.
    chunks->sizeOverLifetime.Set({{0.0f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
    ParticleSystem* dust = Burst(*root, "Dust", 10, heft::SimulationSpace::Local);
    dust->shape.shape = heft::EmitShape::Sphere;
    dust->shape.radius = 0.7f;
    dust->main.startLifetime = {0.6f, 0.9f};
    dust->main.startSpeed = {0.6f, 1.4f};
    dust->main.startSize = {0.6f, 1.0f};
    dust->main.startColorA = dust->main.startColorB = Color(0.96f, 0.94f, 0.9f, 0.4f);
    // Slightly negative gravity lets the dust hang and drift up while the chunks fall.
    dust->main.gravityModifier = -0.05f;
    dust->colorOverLifetime.Set({{0.0f, Color(1.0f)}, {1.0f, Color(1, 1, 1, 0)}});
    return root;
}

GameObject* FloatingText(heft::Scene& owner) {
    constexpr heft::Vec2 kSize{700, 120}; // canvas units
    // Not a BurstRoot: a text gives itself back through FxTxtCountFly, so the fixed time of the
    // bursts does not apply.
    GameObject* root = heft::CreateTemplate("FxTextExpUI", nullptr, &owner);
    // The manager places the text by this rectangle, so it has to be on the root and not just on
    // the label's child.
    root->AddComponent<heft::RectTransform>()->sizeDelta = kSize;
    root->AddComponent<FxTxtCountFly>()->posY = 90;
    GameObject* text = heft::CreateTemplate("Text", &root->transform);
    text->AddComponent<heft::RectTransform>()->sizeDelta = kSize;
    auto* label = text->AddComponent<heft::Label>();
    label->fontSize = 72;
    // A long figure stays on one line even if it is wider than the rectangle.
    label->wordWrap = false;
    label->outlineWidth = 0.22f;
    label->outlineColor = Hex(0x1E1433);
    label->shadow = true;
    label->shadowOffset = {4, -6};
    // The texts lie over the screens, so taps must pass through them to the controls below.
    label->raycastTarget = false;
    return root;
}

// Coins on the canvas: they burst out round the spot, hang a moment and are pulled into the
// counter, where they vanish; the whole gives itself back once they are gone.
GameObject* CoinFly(heft::Scene& owner) {
    // Used for both the cap and the burst, which have to change together for all the coins to
    // appear.
    constexpr int kCoins = 14;
    constexpr float kUnit = 60; // canvas units a particle unit: a coin is about one across
    GameObject* root = heft::CreateTemplate("FxCoinFly", nullptr, &owner);
    root->AddComponent<heft::RectTransform>()->sizeDelta = heft::Vec2(10);
    // The system sits on the root itself, where the renderer and the pull are added too, so Burst
    // with its child object is not used.
    auto* coins = root->AddComponent<ParticleSystem>();
    coins->main.duration = 0.1f;
    coins->main.looping = false;
    coins->main.maxParticles = kCoins;
    coins->main.startLifetime = {1.4f, 1.6f};
    coins->main.startSpeed = {4.2f, 8.7f};
    // In canvas units, at 60 to a particle unit, a coin is 57 to 72 across.
    coins->main.startSize = {0.95f, 1.2f};
    coins->emission.rateOverTime = 0;
    coins->emission.bursts = {{0.0f, kCoins}};
    coins->shape.shape = heft::EmitShape::Circle;
    coins->shape.radius = 0.33f;
    coins->drag = 4;
    auto* renderer = root->AddComponent<heft::UiParticleRenderer>();
    renderer->scale3D = Vec3(kUnit);
    // The sprite is looked up while the template is built, so the atlas must already hold "coin"
    // by then.
    renderer->sprite = heft::UiAtlas::Of(root->engine()).FindSprite("coin");
    auto* pull = root->AddComponent<ParticleMoveTarget>();
    // The template has no target; the manager gives each copy its counter when it is spawned.
    pull->m_ParticleSystem = coins;
    pull->m_DelayRate = 0.25f;
    // On the canvas this is at most 72 units a frame.
    pull->m_MaxSpeed = 1.2f; // particle units a frame
    pull->m_Movement = ParticleMoveTarget::Movement::Smooth;
    // Half a particle unit, so a coin counts as arrived within 30 canvas units of the counter.
    pull->m_DestinationRadius = 0.5f;
    root->AddComponent<ParticleFlyUI>();
    return root;
}

} // namespace

void BuildEffectTemplates(EffectManager& manager, heft::Scene& owner) {
    // The position in this list is the number callers pass to SpawnFx: add new effects at the end,
    // as inserting one shifts the numbers after it.
    manager.listFx = {Impact(owner), Confetti(owner), UpgradeShimmer(owner), Growth(owner), BonusGlow(owner)};
    manager.fxDestroyWall = WallDebris(owner);
    manager.fxTextExpUI = FloatingText(owner);
    // The text canvas and its layer are not set here; until they are, the manager skips texts and
    // coins even though their templates exist.
    manager.fxCoinFly = CoinFly(owner);
}
