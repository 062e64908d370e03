#include "game/hole/ConeFan.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/hole/FieldOfView.h"

#include <cmath>

namespace {
constexpr int kSegments = 40;
constexpr float kLift = 0.03f; // above the floor, against z-fighting
} // namespace

heft::MeshPtr ConeFan::BuildMesh(float angleDegrees) {
    std::vector<heft::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const heft::Vec3 up(0, 1, 0);
    vertices.push_back({heft::Vec3(0, kLift, 0), up, heft::Vec2(0.5f, 0.0f)});
    const float half = angleDegrees * 0.5f * heft::Math::kDeg2Rad;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = -half + 2 * half * float(i) / float(kSegments);
        vertices.push_back(
            {heft::Vec3(std::sin(a), kLift, std::cos(a)), up, heft::Vec2(float(i) / kSegments, 1.0f)});
    }
    for (int i = 1; i <= kSegments; ++i) {
        // Facing up: (b - a) x (c - a) points along +y.
        indices.insert(indices.end(), {0u, std::uint32_t(i), std::uint32_t(i + 1)});
    }
    return std::make_shared<heft::Mesh>(std::move(vertices), std::move(indices));
}

heft::MeshPtr ConeFan::BuildOutline(float angleDegrees, float width) {
    std::vector<heft::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const heft::Vec3 up(0, 1, 0);
    const float lift = kLift * 1.5f; // over the fan
    // A strip through pairs of side points, two per step, facing up.
    const auto strip = [&](const std::vector<std::pair<heft::Vec3, heft::Vec3>>& sides) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const auto& [inner, outer] : sides) {
            vertices.push_back({inner, up, heft::Vec2(0.0f)});
            vertices.push_back({outer, up, heft::Vec2(1.0f)});
        }
        for (std::uint32_t i = 0; i + 1 < sides.size(); ++i) {
            const std::uint32_t a = first + 2 * i;
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    };
    const float half = angleDegrees * 0.5f * heft::Math::kDeg2Rad;
    const auto at = [&](float a, float r) { return heft::Vec3(std::sin(a) * r, lift, std::cos(a) * r); };
    std::vector<std::pair<heft::Vec3, heft::Vec3>> arc;
    for (int i = 0; i <= kSegments; ++i) {
        const float a = -half + 2 * half * float(i) / float(kSegments);
        arc.push_back({at(a, 1 - width), at(a, 1)});
    }
    strip(arc);
    // The straight edges: bands along the radii, on the inside of the fan.
    for (const float side : {-1.0f, 1.0f}) {
        const float a = side * half;
        const heft::Vec3 inward = heft::Vec3(-std::cos(a), 0, std::sin(a)) * (side * width);
        const heft::Vec3 root(0, lift, 0), tip = at(a, 1 - width);
        // Facing up wants the second point of each pair on the right of the strip's way out.
        if (side > 0)
            strip({{root, root + inward}, {tip, tip + inward}});
        else
            strip({{root + inward, root}, {tip + inward, tip}});
    }
    return std::make_shared<heft::Mesh>(std::move(vertices), std::move(indices));
}

void ConeFan::LateUpdate() {
    if (!cone) return;
    const float r = cone->viewRadius;
    transform().SetLocalScale(heft::Vec3(r, 1, r));
}

void ConeFan::OnCloned(const heft::CloneMap& map) {
    cone = map.Remap(cone);
}
