/*
 * Draws the UI as one batch of triangles. The constructor builds the shader and records the vertex
 * layout once; each Draw then rebuilds the mesh through the UiSystem, uploads it whole and issues
 * a single call. Shapes, text and additive graphics can share that call because their differences
 * travel in the vertices, not in GL state.
 */
#include "engine/ui/UiDrawPass.h"

#include "engine/render/GlResources.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace heft {

namespace {
// The attribute locations must match the numbers the constructor enables.
const char* kVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    vParams = aParams;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Text lowers the distance threshold for its outline: a width of 0.2 starts it at 0.3 instead of
// 0.5. For shapes, dist is negative inside the rounded rectangle, and the border takes the band
// from -ow to 0, so it grows inwards. With half size (50, 20) and radius 10, the corner point
// gives q = (10, 10) and dist of about 4.1, so it is cut away. The last line premultiplies the
// colour; additive 1 zeroes the alpha, so the blend keeps all of what lies behind.
const char* kFs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;  // point relative to the rect centre, rect half size
in vec4 vParams; // shade (0 sprite, 1 text), corner radius, outline width, additive
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uAtlas, vUv);
    vec4 c;
    if (vParams.x > 0.5) {
        float d = tex.a; // 0.5 on the glyph's edge
        float w = max(fwidth(d) * 0.75, 1e-3);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float ow = vParams.z;
        if (ow > 0.0) {
            float o = smoothstep(0.5 - ow - w, 0.5 - ow + w, d);
            c = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * o, vColor.a, fill));
        } else {
            c = vec4(vColor.rgb, vColor.a * fill);
        }
    } else {
        c = vColor * tex;
        float r = vParams.y;
        float ow = vParams.z;
        if (r > 0.0 || ow > 0.0) {
            vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
            float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
            float aa = max(fwidth(dist), 1e-3);
            if (ow > 0.0) {
                float inner = clamp(0.5 - (dist + ow) / aa, 0.0, 1.0);
                c = vec4(mix(vOutline.rgb, c.rgb, inner), mix(vOutline.a, c.a, inner));
            }
            c.a *= clamp(0.5 - dist / aa, 0.0, 1.0);
        }
    }
    fragColor = vec4(c.rgb * c.a, c.a * (1.0 - vParams.w));
}
)";
} // namespace

// Needs a current GL context, as does the destructor.
UiDrawPass::UiDrawPass(UiSystem& ui) : ui_(ui) {
    shader_.Build("ui", kVs, kFs);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Each attribute pointer captures the buffer bound at that moment, so this bind has to come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, params)));
    glBindVertexArray(0);
}

UiDrawPass::~UiDrawPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiDrawPass::Draw(RenderFrame& frame) {
    if (!shader_.valid()) return;
    mesh_.Clear();
    // Runs before the atlas texture is fetched below, so anything the build adds to the atlas is
    // already in it.
    ui_.BuildMesh(mesh_);
    const auto& vertices = mesh_.vertices();
    if (vertices.empty()) return;
    shader_.Use();
    // Puts (0, 0) at the bottom-left of the frame and (width, height) at the top-right, with y up.
    const Mat4 proj =
        glm::ortho(0.0f, static_cast<float>(frame.width), 0.0f, static_cast<float>(frame.height));
    glUniformMatrix4fv(shader_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(shader_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.resources->Texture(UiAtlas::Of(ui_.engine()).texture()));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole store each frame, so the vertex count may change freely.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // The source factor is ONE because the shader has already multiplied colour by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Vertices are drawn in list order, so later graphics cover earlier ones.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++frame.stats.drawCalls;
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace heft
