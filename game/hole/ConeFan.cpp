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
    const float half = angleDegrees * 0.5f * heft::math::kDeg2Rad;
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

void ConeFan::LateUpdate() {
    if (!cone) return;
    const float r = cone->viewRadius;
    transform().SetLocalScale(heft::Vec3(r, 1, r));
}

void ConeFan::OnCloned(const heft::CloneMap& map) {
    cone = map.Remap(cone);
}
