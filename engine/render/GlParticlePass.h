#pragma once
// Draws the world's particle systems as camera-facing quads in their look (soft discs, stars,
// chunks, confetti strips, shaped in the fragment shader), one draw call per system (alpha or
// additive blending), after the transparent meshes. Systems drawn on the UI canvas
// are skipped. Needs a current GL context; the vertex array keeps its capacity across frames.

#include "engine/render/GlShader.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace heft {

class ParticleSimulation;

class GlParticlePass {
public:
    GlParticlePass();
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    void Draw(const ParticleSimulation& simulation, RenderFrame& frame);

private:
    struct Vertex {
        Vec3 position;
        Vec2 corner; // -1..1 across the disc
        std::uint8_t color[4];
    };
    GlShader shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace heft
