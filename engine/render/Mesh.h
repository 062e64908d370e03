#pragma once
// A triangle mesh on the CPU: interleaved vertices and 32-bit indices, plus the bounding
// sphere used for culling and blob shadows. Immutable once built; renderers share meshes by
// pointer and the GL back end uploads each one once (keyed by its id).

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace heft {

struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit length
    Vec2 uv;
};

class Mesh {
public:
    // Triangles wind so that the cross product (b - a) x (c - a) points out of the surface.
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Local-space bounds.
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    float boundsRadius() const { return radius_; } // around boundsCenter()
    // Unique for the process; never reused.
    std::uint64_t id() const { return id_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    float radius_ = 0;
    std::uint64_t id_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace heft
