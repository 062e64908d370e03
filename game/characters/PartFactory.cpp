#include "game/characters/PartFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/characters/ChangeColorMaterial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace {

using heft::MeshPtr;

// Millimetres: the key of a size.
int Mm(float metres) {
    return static_cast<int>(std::lround(metres * 1000.0f));
}

// Round pieces get more segments the bigger they are: eyes stay cheap, the chest smooth. The
// crowd's pieces get half as many (and rounded boxes half the corner steps): seen small behind
// the fighters they look the same, at a third of the vertices.
int Segments(float radius, PartDetail detail) {
    const int full = radius > 0.1f ? 24 : radius > 0.04f ? 16 : 10;
    return detail == PartDetail::Full ? full : std::max(full / 2, 6);
}

// A piece's shape: its kind ('s' sphere, 'c' capsule, 'y' cylinder, 'b' rounded box) and its
// sizes in millimetres.
struct Shape {
    char kind;
    std::array<int, 4> mm;
    bool operator<(const Shape& o) const { return std::tie(kind, mm) < std::tie(o.kind, o.mm); }
};

MeshPtr Build(const Shape& shape, PartDetail detail) {
    const auto m = [&](std::size_t i) { return static_cast<float>(shape.mm[i]) / 1000.0f; };
    const int segments = Segments(m(0), detail);
    switch (shape.kind) {
    case 's':
        return heft::Primitives::Sphere(m(0), segments, segments * 2 / 3);
    case 'c':
        return heft::Primitives::Capsule(m(0), std::max(m(1), 2 * m(0)), segments, std::max(segments / 3, 2));
    case 'y':
        return heft::Primitives::Cylinder(m(0), m(1), segments);
    default:
        return heft::Primitives::RoundedBox({m(0), m(1), m(2)}, m(3), detail == PartDetail::Full ? 4 : 2);
    }
}

// Every mesh made, by shape and detail, and the shape of each (to find its twin of another
// detail).
struct MeshCache {
    std::map<std::pair<Shape, PartDetail>, MeshPtr> meshes;
    std::map<const heft::Mesh*, Shape> shapes;
};

MeshCache& Cache() {
    static MeshCache cache;
    return cache;
}

MeshPtr Cached(const Shape& shape, PartDetail detail) {
    MeshCache& cache = Cache();
    MeshPtr& mesh = cache.meshes[{shape, detail}];
    if (!mesh) {
        mesh = Build(shape, detail);
        cache.shapes[mesh.get()] = shape;
    }
    return mesh;
}

// The same piece at `detail`; a mesh this factory did not make stays as it is.
MeshPtr AtDetail(MeshPtr mesh, PartDetail detail) {
    if (detail == PartDetail::Full) return mesh;
    const auto& shapes = Cache().shapes;
    const auto it = shapes.find(mesh.get());
    return it == shapes.end() ? mesh : Cached(it->second, detail);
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
    auto* renderer =
        piece->AddComponent<heft::MeshRenderer>(AtDetail(std::move(mesh), detail_), MaterialFor(color));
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
    return Cached({'s', {Mm(radius), 0, 0, 0}}, PartDetail::Full);
}

MeshPtr PartFactory::Capsule(float radius, float length) {
    return Cached({'c', {Mm(radius), Mm(length), 0, 0}}, PartDetail::Full);
}

MeshPtr PartFactory::Cylinder(float radius, float height) {
    return Cached({'y', {Mm(radius), Mm(height), 0, 0}}, PartDetail::Full);
}

MeshPtr PartFactory::RoundedBox(const heft::Vec3& size, float radius) {
    return Cached({'b', {Mm(size.x), Mm(size.y), Mm(size.z), Mm(radius)}}, PartDetail::Full);
}
