#pragma once
// The shared meshes and paints that every map piece and weight look is built from, one set per
// scene. Shapes are unit primitives that each part scales with its own transform, so every box
// of a map is the same mesh and the renderer draws all of them in one instanced call (it groups
// by mesh and lighting; the colour travels with each instance). Paints are cached by colour.
//
// The kit lives on a template object of its scene ("MapKit"), so it dies with the scene and a
// later scene builds its own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace heft {
class GameObject;
class Scene;
class Transform;
} // namespace heft

// How a part is placed: centre, full size and Euler angles (degrees), all in its parent's space.
struct PartPlacement {
    heft::Vec3 at{0.0f};
    heft::Vec3 size{1.0f};
    heft::Vec3 euler{0.0f};
};

class MapKit : public heft::Component {
public:
    // Unit shapes centred on the origin: 1 x 1 x 1 (the cylinders, cones and spheres have a
    // diameter of 1 and, where they have an axis, it is +y).
    heft::MeshPtr box;
    heft::MeshPtr roundedBox; // edges rounded by a tenth of the side
    heft::MeshPtr cylinder;
    heft::MeshPtr hexPrism; // a six-sided cylinder (dumbbell heads, bolts)
    heft::MeshPtr sphere;
    heft::MeshPtr rockSphere; // low-poly and faceted (rocks, boulders)
    heft::MeshPtr gem;        // an octahedron (the bonus marker)
    heft::MeshPtr cone;
    heft::MeshPtr padlock; // a padlock 1 wide and about 1.2 high, body centred on the origin

    MapKit();

    // The kit of `owner`, made on first use.
    static MapKit& For(heft::Scene& owner);

    // A lit opaque paint of colour 0xRRGGBB, shared by every part painted with it.
    const heft::MaterialPtr& Paint(std::uint32_t rgb);
    // An unlit see-through paint (glows, halos); `alpha` 0..1.
    const heft::MaterialPtr& Glow(std::uint32_t rgb, float alpha);
    // An unlit opaque paint: as bright from every side (markers that must pop).
    const heft::MaterialPtr& Shine(std::uint32_t rgb);

    // A child of `parent` that draws `mesh` at `place` in `rgb`, on the parent's layer. Casts no
    // blob shadow unless asked: one shadow per piece reads better than one per part.
    heft::GameObject* Part(heft::Transform& parent, const char* name, const heft::MeshPtr& mesh,
                           std::uint32_t rgb, const PartPlacement& place, bool castShadow = false);
    // The same with a given material (glows, shared paints picked by the caller).
    heft::GameObject* Part(heft::Transform& parent, const char* name, const heft::MeshPtr& mesh,
                           heft::MaterialPtr material, const PartPlacement& place, bool castShadow = false);

private:
    struct PaintKey {
        std::uint32_t rgb;
        std::uint32_t alphaByte; // 255 for opaque paints
        bool unlit;
        bool operator==(const PaintKey&) const = default;
    };
    const heft::MaterialPtr& Find(const PaintKey& key);

    std::vector<std::pair<PaintKey, heft::MaterialPtr>> paints_; // a few dozen; a scan is enough
};

// Colour helpers for building palettes: `rgb` lightened towards white or darkened towards black
// by `amount` (0..1).
std::uint32_t Lighten(std::uint32_t rgb, float amount);
std::uint32_t Darken(std::uint32_t rgb, float amount);
