#pragma once
// Makes the primitive pieces a body model is dressed with: each piece is a child object with a
// MeshRenderer, placed in its bone's space. Meshes and materials are shared between every
// model of the process (one mesh per shape and size, one material per colour), so the same
// piece on many characters draws as one instanced batch and a build allocates no new meshes
// after the first character.
//
// Pieces of skin and shirt can carry a ChangeColorMaterial (the reddish flash when something
// is too heavy); only the pieces asked for cast a blob shadow.

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/characters/PartDetail.h"

#include <string>

namespace heft {
class GameObject;
class Transform;
} // namespace heft

// Whether a piece flashes with the body when the flash is on.
enum class PartRole { Body, Clothes };

struct PartPlacement {
    heft::Vec3 position{0.0f}; // in the parent's space, world units at scale 1
    heft::Vec3 euler{0.0f};    // degrees, the engine's z-x-y order
    heft::Vec3 scale{1.0f};    // stretches the shared mesh (ellipsoids from spheres)
};

class PartFactory {
public:
    // `flashColor` is the colour the body's pieces flash to when `flashes` is set.
    PartFactory(bool flashes, const heft::Color& flashColor, PartDetail detail = PartDetail::Full)
        : flashes_(flashes), flashColor_(flashColor), detail_(detail) {}

    // A piece under `parent`, its mesh made at this factory's detail; Body pieces get a
    // ChangeColorMaterial when flashes are on.
    heft::GameObject* Add(heft::Transform& parent, std::string name, heft::MeshPtr mesh,
                          const heft::Color& color, const PartPlacement& at,
                          PartRole role = PartRole::Clothes) const;
    // An empty object to group pieces (a skin variant's root).
    static heft::GameObject* Group(heft::Transform& parent, std::string name,
                                   const heft::Vec3& position = {});
    // Makes `piece` cast a blob shadow `scale` times its bounds.
    static void CastShadow(heft::GameObject& piece, float scale);

    // Shared meshes at full detail; sizes are rounded to a millimetre so near-equal requests share
    // one.
    static heft::MeshPtr Sphere(float radius);
    // Full length including both caps, along y.
    static heft::MeshPtr Capsule(float radius, float length);
    static heft::MeshPtr Cylinder(float radius, float height);
    static heft::MeshPtr RoundedBox(const heft::Vec3& size, float radius);

private:
    bool flashes_;
    heft::Color flashColor_;
    PartDetail detail_;
};
