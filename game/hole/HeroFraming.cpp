/*
 * Keeps the character in view by measuring, late in each frame, what has to stay on screen.
 * MeasureFigure gives the box of the model that shows; the timer ring and the near part of the
 * cone widen it, and the result goes to the framing together with the free part of the screen. The
 * figure and ring are then projected through the main camera to tell EffectManager where floating
 * texts may go. Disabling gives up both the framing and the text placement.
 */
#include "game/hole/HeroFraming.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SafeAreaExtension.h"
#include "engine/ui/Canvas.h"
#include "game/effects/EffectManager.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/HoleHud.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

heft::Rect Union(const heft::Rect& a, const heft::Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

} // namespace

void HeroFraming::OnEnable() {
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void HeroFraming::OnDisable() {
    engine().RemoveDumpProviders(this);
    if (framing) framing->Release();
    if (EffectManager* effects = EffectManager::instance) effects->ReleaseTexts();
}

void HeroFraming::LateUpdate() {
    Box figure;
    if (!character || !framing || !MeasureFigure(figure)) return;
    Box keep = figure;
    Box ringBox;
    if (ring && ring->activeInHierarchy() && ringAnchor) {
        // Half the ring's width at its present scale: a width of 2 at scale 1.5 reaches 1.5 to
        // each side. The box takes that reach along all three axes.
        const float half = ringWorldWidth * 0.5f * ring->transform.LocalScale().x;
        ringBox.Add(ringAnchor->Position() - heft::Vec3(half));
        ringBox.Add(ringAnchor->Position() + heft::Vec3(half));
        keep.Add(ringBox.min);
        keep.Add(ringBox.max);
    }
    if (cone) AddConeNear(keep);
    const heft::Rect clear = ClearArea();
    heft::Rect area = clear;
    // Turns the headroom from canvas units into a share of the height: 100 units on a canvas 2000
    // high lower the top edge by 0.05.
    if (canvas && canvas->size().y > 0) area.max.y -= kHeadroom / canvas->size().y;
    framing->areaMin = area.min;
    // Headroom larger than the free area would turn it inside out; this limits it to an empty one.
    framing->areaMax = glm::max(area.max, area.min);
    framing->Keep(keep.min, keep.max);

    const heft::Camera* camera = heft::Camera::main(engine());
    if (EffectManager* effects = EffectManager::instance; effects && camera) {
        heft::Rect him = OnScreen(*camera, figure);
        // ringBox stays empty, with min above max, while the ring is hidden; projecting it then
        // would spoil the rectangle.
        if (ringBox.min.x <= ringBox.max.x) him = Union(him, OnScreen(*camera, ringBox));
        // The texts get the free area without the headroom taken off, so they may use the strip
        // kept above the figure.
        effects->FrameTexts(him, clear);
    }
}

void HeroFraming::AddConeNear(Box& box) const {
    // The fan on the floor before him, out to the near share of its reach: its apex at his feet
    // and points along its arc (the box of a fan is that of its apex, its arc's ends and the
    // arc's points between them).
    constexpr int kArcPoints = 5;
    const heft::Vec3 feet = character->Position();
    heft::Vec3 ahead = cone->transform().Forward();
    ahead.y = 0;
    // A cone facing straight up or down has no direction on the floor, and normalizing a near-zero
    // vector would give useless numbers.
    if (glm::length(ahead) < 1e-4f) return;
    ahead = glm::normalize(ahead);
    const float near = cone->viewRadius * kConeNearShare;
    const float half = cone->viewAngle * 0.5f;
    box.Add(feet);
    for (int i = 0; i < kArcPoints; ++i) {
        // Spreads the points evenly from edge to edge: an opening of 100 gives -50, -25, 0, 25 and
        // 50 degrees. The middle one marks the farthest reach ahead.
        const float angle = -half + cone->viewAngle * static_cast<float>(i) / (kArcPoints - 1);
        box.Add(feet + heft::Math::Euler(heft::Vec3(0, angle, 0)) * ahead * near);
    }
}

// In shares of the screen from 0 to 1. The whole screen is free until play begins; from then on
// the HUD says what it leaves clear.
heft::Rect HeroFraming::ClearArea() const {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    if (manager && manager->isStartGame && HoleHud::instance) return HoleHud::instance->SafeArea();
    return {{0, 0}, {1, 1}};
}

// The first active child is taken as the one that shows. model must not be null here;
// MeasureFigure tests it before calling.
const heft::GameObject* HeroFraming::ShownModel() const {
    for (const heft::Transform* child : model->Children())
        if (child->gameObject().activeSelf()) return &child->gameObject();
    return nullptr;
}

bool HeroFraming::MeasureFigure(Box& box) const {
    if (!model) return false;
    // The pieces of the model that shows, gathered again only when another one shows (a new
    // muscle tier); whether each shows (its skin variant) is asked each time.
    const heft::GameObject* shown = ShownModel();
    if (shown != piecesOf_) {
        piecesOf_ = shown;
        pieces_.clear();
        // Inactive pieces are gathered too, so a skin variant switched on later is already in the
        // list and needs no new search.
        if (shown) shown->GetComponentsInChildren(pieces_, true);
    }
    // Each piece by its bounding sphere: one point to carry to the world, a little generous.
    for (const heft::MeshRenderer* piece : pieces_) {
        if (!piece->isActiveAndEnabled() || !piece->mesh) continue;
        const heft::Mat4& world = piece->transform().LocalToWorldMatrix();
        // The longest of the matrix's three axis columns is the largest scale, so the sphere still
        // covers a piece stretched unevenly: radius 0.5 at scale (1, 2, 1) reaches 1.
        const float stretch = std::max({glm::length(heft::Vec3(world[0])), glm::length(heft::Vec3(world[1])),
                                        glm::length(heft::Vec3(world[2]))});
        const heft::Vec3 centre(world * heft::Vec4(piece->mesh->boundsCenter(), 1));
        const heft::Vec3 reach(piece->mesh->boundsRadius() * stretch);
        box.Add(centre - reach);
        box.Add(centre + reach);
    }
    // False when no piece was added, since the box is then still inverted; callers must not use it
    // in that case.
    return box.min.x <= box.max.x;
}

heft::Rect HeroFraming::OnScreen(const heft::Camera& camera, const Box& box) const {
    heft::Rect r{heft::Vec2(1e30f), heft::Vec2(-1e30f)};
    // The three bits of i choose between min and max on x, y and z, which visits all eight
    // corners: i = 5 takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        const heft::Vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                i & 4 ? box.max.z : box.min.z);
        const heft::Vec2 v(camera.WorldToViewportPoint(corner));
        r.min = glm::min(r.min, v);
        r.max = glm::max(r.max, v);
    }
    return r;
}

std::optional<heft::Rect> HeroFraming::FigureOnScreen() const {
    const heft::Camera* camera = heft::Camera::main(engine());
    Box figure;
    if (!camera || !MeasureFigure(figure)) return std::nullopt;
    return OnScreen(*camera, figure);
}

void HeroFraming::DumpState(nlohmann::json& game) const {
    const std::optional<heft::Rect> figure = FigureOnScreen();
    if (!figure || !canvas) return;
    const heft::Vec2 size = canvas->size();
    const auto round = [](float v) { return std::round(v * 10) / 10; };
    // Viewport y runs upwards while the rectangle is given from the top, so its top comes from
    // max.y: 0.75 on a canvas 2000 high gives 500. Values are rounded to a tenth.
    game["hole"]["playerRect"] = {round(figure->min.x * size.x), round((1 - figure->max.y) * size.y),
                                  round(figure->size().x * size.x), round(figure->size().y * size.y)};
}

void HeroFraming::OnCloned(const heft::CloneMap& map) {
    character = map.Remap(character);
    model = map.Remap(model);
    cone = map.Remap(cone);
    ringAnchor = map.Remap(ringAnchor);
    ring = map.Remap(ring);
    framing = map.Remap(framing);
    canvas = map.Remap(canvas);
}
