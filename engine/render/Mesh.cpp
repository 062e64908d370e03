/*
 * Takes over the vertex and index data, gives the mesh an id and measures its bounds once.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace heft {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId++) {
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away from
    // it.
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const auto& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
    const Vec3 c = boundsCenter();
    for (const auto& v : vertices_)
        radius_ = std::max(radius_, glm::length(v.position - c));
}

} // namespace heft
