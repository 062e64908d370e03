/*
 * Caches GPU copies of meshes and textures by their ids, uploading each on first request. A
 * texture is uploaded again when its version changes, while a mesh is uploaded once. Collect frees
 * the buffers of meshes that no longer exist; textures stay until the destructor, which needs the
 * GL context to be current still.
 */
#include "engine/render/GlResources.h"

#include <GLES3/gl3.h>
#include <cstddef>

namespace heft {

namespace {
void Release(GlResources::GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
}

void Upload(unsigned name, const heft::Texture& t) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    // No mipmaps are uploaded, so the minifying filter must be one that does not use them, or the
    // texture would be incomplete. The filter is read only here, so changing it takes effect with
    // the next version.
    const GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
} // namespace

GlResources::~GlResources() {
    for (auto& [id, entry] : meshes_)
        Release(entry.gpu);
    for (auto& [id, entry] : textures_)
        glDeleteTextures(1, &entry.name);
    if (white_) glDeleteTextures(1, &white_);
}

const GlResources::GpuMesh& GlResources::Mesh(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh->id());
    // A known id returns at once, without comparing the vertices.
    if (it != meshes_.end()) return it->second.gpu;
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const auto& v = mesh->vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The vertex array records the index buffer binding, so this must happen while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto& idx = mesh->indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(idx.size());
    // Unbound so that later buffer bindings cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    // The entry's source can expire, so the cache does not keep the mesh alive; Collect depends on
    // this.
    return meshes_.emplace(mesh->id(), MeshEntry{mesh, m}).first->second.gpu;
}

unsigned GlResources::Texture(const heft::Texture& texture) {
    // An id not seen before gets a new entry here, and a name of 0 marks it as not yet uploaded.
    TextureEntry& entry = textures_[texture.id()];
    if (!entry.name) {
        glGenTextures(1, &entry.name);
        Upload(entry.name, texture);
        entry.version = texture.version;
    } else if (entry.version != texture.version) {
        // Uploads into the same GL name, so names handed out earlier remain valid and show the new
        // pixels.
        Upload(entry.name, texture);
        entry.version = texture.version;
    }
    return entry.name;
}

unsigned GlResources::White() {
    // Made on the first request and shared by all callers afterwards.
    if (!white_) {
        glGenTextures(1, &white_);
        Upload(white_, heft::Texture(1, 1));
    }
    return white_;
}

void GlResources::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Release(it->second.gpu);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace heft
