/*
 * Expands the particles of the visible systems into camera-facing quads on the CPU, uploads them
 * in one buffer and draws each system's range with its own blend mode. The constructor builds the
 * shader and records the vertex layout; Draw refills the buffer every call. The view projection
 * and the camera axes come from the RenderFrame, so these must be set before Draw. Draw does not
 * set the depth test itself and relies on the state it is called in.
 */
#include "engine/render/GlParticlePass.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace heft {

namespace {
const char* kVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// A soft particle is opaque out to 0.55 of its radius and fades to nothing at 1, so the quad's
// corners, at distance 1.41, are invisible. With uHardEdge at 1 the distance has no effect.
const char* kFs = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform float uHardEdge; // 1 for flakes: the whole quad, no soft rim
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = mix(1.0 - smoothstep(0.55, 1.0, d), 1.0, uHardEdge);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// A flake's half-extents: 1 x 0.6, its width turning edge-on and back as it spins (twice and a
// half as fast as it turns, so the flutter does not line up with the turn).
Vec2 FlakeExtent(float rotation) {
    // At rotation 0 the flake is at its full width of 1; at 36 degrees the flutter angle is 90,
    // the cosine is 0 and the width falls to 0.15, so it never vanishes entirely.
    constexpr float kFlutter = 2.5f, kThinnest = 0.15f, kAspect = 0.6f;
    const float across = std::abs(std::cos(rotation * kFlutter * Math::kDeg2Rad));
    return {kThinnest + (1 - kThinnest) * across, kAspect};
}

std::uint8_t Byte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp comes first because converting an
    // out-of-range float to a byte is undefined.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

GlParticlePass::GlParticlePass() {
    shader_.Build("particles", kVs, kFs);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GlParticlePass::~GlParticlePass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlParticlePass::Draw(const ParticleSimulation& simulation, RenderFrame& frame) {
    if (!shader_.valid()) return;
    vertices_.clear();
    // Two triangles per quad, six vertices without an index buffer.
    static constexpr Vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    struct Range {
        const ParticleSystem* system;
        std::size_t first, count;
    };
    // At most a few systems are visible; a fixed array keeps this pass allocation-free.
    static constexpr std::size_t kMaxSystems = 64;
    Range ranges[kMaxSystems];
    std::size_t rangeCount = 0;
    for (const ParticleSystem* s : simulation.Systems()) {
        // Once all ranges are taken, further systems are left out of the frame.
        if (s->drawnOnCanvas || s->particles().empty() || rangeCount == kMaxSystems) continue;
        const bool local = s->main.simulationSpace == SimulationSpace::Local;
        const Mat4& m = s->transform().LocalToWorldMatrix();
        // A quad has a single size, so a local system takes the longest of its matrix's three
        // axes: a scale of (1, 2, 1) doubles the particles. World-space particles ignore the
        // object's scale.
        const float scale =
            local ? std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))})
                  : 1.0f;
        const std::size_t first = vertices_.size();
        const bool flakes = s->look == ParticleShape::Flake;
        for (const Particle& p : s->particles()) {
            const Vec3 centre = local ? Vec3(m * Vec4(p.position, 1.0f)) : p.position;
            const float half = s->SizeOf(p) * scale * 0.5f;
            const Color c = s->ColorOf(p);
            const float cr = std::cos(p.rotation * Math::kDeg2Rad),
                        sr = std::sin(p.rotation * Math::kDeg2Rad);
            const Vec2 extent = flakes ? FlakeExtent(p.rotation) : Vec2(1.0f);
            for (const Vec2& k : kCorners) {
                const Vec2 e = k * extent;
                // Turns the corner by the particle's rotation within the camera plane; the extent
                // is applied before, so a flake keeps its shape as it turns.
                const Vec2 r(e.x * cr - e.y * sr, e.x * sr + e.y * cr);
                // The untouched corner k is passed on, not the scaled one, as the fragment shader
                // measures the distance from the centre with it.
                vertices_.push_back({centre + (frame.cameraRight * r.x + frame.cameraUp * r.y) * half,
                                     k,
                                     {Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)}});
            }
        }
        // The range counts vertices, not particles: 10 particles make 60.
        ranges[rangeCount++] = {s, first, vertices_.size() - first};
        frame.stats.particles += static_cast<int>(s->particles().size());
    }
    if (rangeCount == 0) return;
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replacing the whole store each frame lets the driver hand out new memory instead of waiting
    // for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Without depth writes, overlapping quads blend instead of cutting each other out. Culling is
    // off so that the quads show whichever way they wind.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (std::size_t i = 0; i < rangeCount; ++i) {
        // Additive blending leaves the target's alpha as it was; alpha blending accumulates
        // coverage in it.
        if (ranges[i].system->blend == ParticleBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(shader_.Uniform("uHardEdge"),
                    ranges[i].system->look == ParticleShape::Flake ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[i].first),
                     static_cast<GLsizei>(ranges[i].count));
        ++frame.stats.drawCalls;
    }
    // Puts back culling on, depth writes on and blending off. A depth mask left off would also
    // stop a later glClear from clearing depth.
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace heft
