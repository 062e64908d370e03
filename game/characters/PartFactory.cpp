#include "game/characters/PartFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/hole/ChangeColorMaterial.h"

#include <array>
#include <cmath>
#include <map>

namespace {

using heft::MeshPtr;

// Millimetres: the key of a size.
int Mm(float metres) {
    return static_cast<int>(std::lround(metres * 1000.0f));
}

// Round pieces get more segments the bigger they are: eyes stay cheap, the chest smooth.
int Segments(float radius) {
    return radius > 0.1f ? 24 : radius > 0.04f ? 16 : 10;
}

template <typename Make>
MeshPtr Cached(char kind, std::array<int, 4> key, Make make) {
    static std::map<std::pair<char, std::array<int, 4>>, MeshPtr> meshes;
    MeshPtr& mesh = meshes[{kind, key}];
    if (!mesh) mesh = make();
    return mesh;
}

const heft::MaterialPtr& MaterialFor(const heft::Color& color) {
    static std::map<std::array<int, 4>, heft::MaterialPtr> materials;
    std::array<int, 4> key{};
    for (int i = 0; i < 4; ++i)
        key[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(color[i] * 255));
    heft::MaterialPtr& material = materials[key];
    if (!material) {
        material = std::make_shared<heft::Material>();
        material->name = "character";
        material->color = color;
    }
    return material;
}

} // namespace

heft::GameObject* PartFactory::Add(heft::Transform& parent, std::string name, MeshPtr mesh,
                                   const heft::Color& color, const PartPlacement& at, PartRole role) const {
    heft::GameObject* piece = heft::CreateGameObject(std::move(name), &parent);
    piece->layer = parent.gameObject().layer;
    piece->transform.SetLocalPosition(at.position);
    piece->transform.SetLocalEulerAngles(at.euler);
    piece->transform.SetLocalScale(at.scale);
    auto* renderer = piece->AddComponent<heft::MeshRenderer>(std::move(mesh), MaterialFor(color));
    renderer->castShadow = false;
    if (flashes_ && role == PartRole::Body) {
        auto* flash = piece->AddComponent<ChangeColorMaterial>();
        flash->colorOrigin = color;
        flash->colorChange = flashColor_;
    }
    return piece;
}

heft::GameObject* PartFactory::Group(heft::Transform& parent, std::string name, const heft::Vec3& position) {
    heft::GameObject* group = heft::CreateGameObject(std::move(name), &parent);
    group->layer = parent.gameObject().layer;
    group->transform.SetLocalPosition(position);
    return group;
}

void PartFactory::CastShadow(heft::GameObject& piece, float scale) {
    if (auto* renderer = piece.GetComponent<heft::MeshRenderer>()) {
        renderer->castShadow = true;
        renderer->shadowScale = scale;
    }
}

MeshPtr PartFactory::Sphere(float radius) {
    return Cached('s', {Mm(radius), 0, 0, 0}, [&] {
        const int segments = Segments(radius);
        return heft::Primitives::Sphere(radius, segments, segments * 2 / 3);
    });
}

MeshPtr PartFactory::Capsule(float radius, float length) {
    return Cached('c', {Mm(radius), Mm(length), 0, 0}, [&] {
        const int segments = Segments(radius);
        return heft::Primitives::Capsule(radius, std::max(length, 2 * radius), segments, segments / 3);
    });
}

MeshPtr PartFactory::Cylinder(float radius, float height) {
    return Cached('y', {Mm(radius), Mm(height), 0, 0},
                  [&] { return heft::Primitives::Cylinder(radius, height, Segments(radius)); });
}

MeshPtr PartFactory::RoundedBox(const heft::Vec3& size, float radius) {
    return Cached('b', {Mm(size.x), Mm(size.y), Mm(size.z), Mm(radius)},
                  [&] { return heft::Primitives::RoundedBox(size, radius, 4); });
}
