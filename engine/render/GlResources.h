#pragma once
// GPU copies of CPU meshes and textures, made on first use and keyed by their ids. Entries
// whose CPU object has gone are released by Collect(). Needs a current GL context.

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <unordered_map>

namespace heft {

class GlResources {
public:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };

    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The mesh's vertex array: attributes 0 position, 1 normal, 2 uv; its index buffer bound.
    const GpuMesh& Mesh(const MeshPtr& mesh);
    // The GL texture name, re-uploaded when the texture's version changed.
    unsigned Texture(const Texture& texture);
    // A 1x1 white texture for untextured draws.
    unsigned White();
    // Frees GPU meshes whose CPU mesh no longer exists.
    void Collect();

private:
    struct MeshEntry {
        std::weak_ptr<const heft::Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        unsigned name = 0;
        unsigned version = 0;
    };
    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    unsigned white_ = 0;
};

} // namespace heft
