/*
 * Hands out shared meshes and cached materials, and assembles scene parts from them. A builder
 * gets its kit from For, then calls Part for each shape; the colour form of Part goes through
 * Paint to Find, which reuses a material or adds one to paints_, and then on to the material form,
 * which creates the object. Materials are shared, so changing one changes every part that uses it.
 */
#include "game/maps/MapKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>

namespace {
constexpr const char* kKitName = "MapKit";

// Blends each 8-bit channel on its own and rounds to nearest: black towards white by 0.5 gives
// 127.5, stored as 128 (0x80). Bits above the low 24 are dropped.
std::uint32_t Mix(std::uint32_t rgb, std::uint32_t towards, float amount) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float a = static_cast<float>((rgb >> shift) & 0xFF);
        const float b = static_cast<float>((towards >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}
// Copies of `parts`, each placed by its matrix, as one mesh: an icon drawn by one renderer.
heft::MeshPtr Merged(std::initializer_list<std::pair<heft::MeshPtr, heft::Mat4>> parts) {
    std::vector<heft::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const auto& [mesh, place] : parts) {
        // Each mesh numbers its vertices from 0, so its indices are moved up by the vertices
        // already merged: after a mesh of 24, index 0 becomes 24.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals at right angles to a surface under uneven scaling.
        // It needs an invertible matrix, so no axis of a placement may have zero size.
        const heft::Mat3 normals = glm::transpose(glm::inverse(heft::Mat3(place)));
        for (heft::MeshVertex v : mesh->vertices()) {
            v.position = heft::Vec3(place * heft::Vec4(v.position, 1.0f));
            v.normal = glm::normalize(normals * v.normal);
            vertices.push_back(v);
        }
        for (const std::uint32_t i : mesh->indices())
            indices.push_back(first + i);
    }
    return std::make_shared<heft::Mesh>(std::move(vertices), std::move(indices));
}

// The body spans y -0.4 to 0.4. The uprights start at 0.35, sunk 0.05 into it so no gap shows, and
// the crossbar is 2 * 0.3 + 0.16 = 0.76 long to cover both.
heft::MeshPtr Padlock() {
    const auto at = [](heft::Vec3 position, heft::Vec3 size, heft::Vec3 euler = heft::Vec3(0.0f)) {
        // Scale applies first, in the shape's own axes, then the turn: the crossbar is stretched
        // along y and only then laid along x.
        return glm::translate(heft::Mat4(1.0f), position) * glm::mat4_cast(heft::Math::Euler(euler)) *
               glm::scale(heft::Mat4(1.0f), size);
    };
    const heft::MeshPtr body = heft::Primitives::RoundedBox(heft::Vec3(1.0f), 0.12f, 3);
    const heft::MeshPtr bar = heft::Primitives::Cylinder(0.5f, 1.0f, 10);
    constexpr float kBar = 0.16f, kSpread = 0.3f;
    return Merged({{body, at({0, 0, 0}, {1.0f, 0.8f, 0.42f})},
                   {bar, at({-kSpread, 0.55f, 0}, {kBar, 0.4f, kBar})},
                   {bar, at({kSpread, 0.55f, 0}, {kBar, 0.4f, kBar})},
                   {bar, at({0, 0.75f, 0}, {kBar, 2 * kSpread + kBar, kBar}, {0, 0, 90})}});
}
} // namespace

std::uint32_t Lighten(std::uint32_t rgb, float amount) {
    return Mix(rgb, 0xFFFFFF, amount);
}

std::uint32_t Darken(std::uint32_t rgb, float amount) {
    return Mix(rgb, 0x000000, amount);
}

MapKit::MapKit()
    : box(heft::Primitives::Box()), roundedBox(heft::Primitives::RoundedBox(heft::Vec3(1.0f), 0.1f, 3)),
      cylinder(heft::Primitives::Cylinder(0.5f, 1.0f, 20)),
      hexPrism(heft::Primitives::Cylinder(0.5f, 1.0f, 6)), sphere(heft::Primitives::Sphere(0.5f, 18, 12)),
      rockSphere(heft::Primitives::Sphere(0.5f, 8, 6)), gem(heft::Primitives::Sphere(0.5f, 4, 2)),
      cone(heft::Primitives::Cone(0.5f, 1.0f, 20)), padlock(Padlock()) {}

MapKit& MapKit::For(heft::Scene& owner) {
    for (heft::GameObject* t : owner.Templates())
        if (t->name == kKitName)
            if (MapKit* kit = t->GetComponent<MapKit>()) return *kit;
    return *heft::CreateTemplate(kKitName, nullptr, &owner)->AddComponent<MapKit>();
}

// The returned reference points into paints_, and adding a paint may move the elements. Copy the
// pointer if it must last beyond the next request for a paint.
const heft::MaterialPtr& MapKit::Find(const PaintKey& key) {
    for (const auto& [k, material] : paints_)
        if (k == key) return material;
    auto material = std::make_shared<heft::Material>();
    material->color = heft::Math::Hex(key.rgb);
    material->unlit = key.unlit;
    if (key.alphaByte < 255) {
        material->color.w = static_cast<float>(key.alphaByte) / 255.0f;
        material->queue = heft::RenderQueue::Transparent;
    }
    paints_.emplace_back(key, std::move(material));
    return paints_.back().second;
}

const heft::MaterialPtr& MapKit::Paint(std::uint32_t rgb) {
    return Find({rgb, 255, false});
}

const heft::MaterialPtr& MapKit::Shine(std::uint32_t rgb) {
    return Find({rgb, 255, true});
}

const heft::MaterialPtr& MapKit::Glow(std::uint32_t rgb, float alpha) {
    // Scaling by 254 keeps even alpha 1 below the 255 that marks opaque paints, so a glow stays in
    // the transparent queue and never shares a key with Shine. An alpha of 0.5 becomes 127.
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 254.0f));
    return Find({rgb, a, true});
}

heft::GameObject* MapKit::Part(heft::Transform& parent, const char* name, const heft::MeshPtr& mesh,
                               std::uint32_t rgb, const PartPlacement& place, bool castShadow) {
    return Part(parent, name, mesh, Paint(rgb), place, castShadow);
}

heft::GameObject* MapKit::Part(heft::Transform& parent, const char* name, const heft::MeshPtr& mesh,
                               heft::MaterialPtr material, const PartPlacement& place, bool castShadow) {
    heft::GameObject* part = heft::CreateGameObject(name, &parent);
    part->layer = parent.gameObject().layer;
    part->transform.SetLocalPosition(place.at);
    if (place.euler != heft::Vec3(0.0f)) part->transform.SetLocalEulerAngles(place.euler);
    part->transform.SetLocalScale(place.size);
    auto* renderer = part->AddComponent<heft::MeshRenderer>(mesh, std::move(material));
    renderer->castShadow = castShadow;
    return part;
}
