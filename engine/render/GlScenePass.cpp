/*
 * Draws one frame's mesh renderers with GLES 3 in a fixed sequence: opaque meshes, their outlines,
 * blob shadows, then transparent meshes. Draw first has Collect turn the scene into sorted lists,
 * and the later steps draw from those lists. Opaque, outlined and transparent items share one
 * instance buffer, so Upload must run just before DrawBatches with the same list, because batch
 * offsets are positions in that list. Steps that change blending, depth writes or culling put the
 * state back, since the next step relies on it.
 */
#include "engine/render/GlScenePass.h"

#include "engine/core/GameObject.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlResources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace heft {

namespace {

// What every instanced vertex shader starts with: the mesh's and the instance's attributes
// and the instance's placement.
const char* kInstancedInputs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
mat4 InstanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }
// For m = R * S the normal matrix is R * S^-1 = m * S^-2 (not normalised).
vec3 InstanceNormal(mat4 m) {
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    return mat3(m) * (aNormal / max(s2, vec3(1e-8)));
}
)";

// The normal goes out unnormalised and the fragment shader normalises it after interpolation. With
// an instance scaled by 2 along its x axis, s2.x is 4, so that part of the normal is scaled by 2 /
// 4 = 0.5, the inverse scale a normal needs.
const std::string kMeshVs = std::string(kInstancedInputs) + R"(
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 m = InstanceModel();
    vec4 world = m * vec4(aPos, 1.0);
    vNormal = InstanceNormal(m);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// The wrapped term lets light reach a little past the edge of the lit side: ndl = 1 gives 1, ndl =
// 0 gives 0.2 and ndl = -0.25 gives 0. step(0.0, ndl) removes the highlight on faces turned from
// the light. uLightDir is used without normalising, so it must arrive with unit length.
const char* kMeshFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;   // direction the light travels
uniform vec3 uLightColor; // colour times intensity
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTex, vUv);
    if (uUnlit == 1) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uLightDir);
    float wrapped = clamp((ndl + 0.25) / 1.25, 0.0, 1.0); // soft terminator
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorld);
    float spec = pow(max(dot(reflect(uLightDir, n), v), 0.0), 24.0) * 0.18 * step(0.0, ndl);
    float rim = pow(clamp(1.0 - dot(n, v), 0.0, 1.0), 3.0) * 0.12;
    vec3 color = base.rgb * (ambient * 0.55 + uLightColor * wrapped) + vec3(spec + rim);
    fragColor = vec4(color, base.a);
}
)";

// Spreads the unit quad flat on the ground plane. iShadow.y holds the world z, and vLocal keeps
// the unscaled corner so the fragment shader can measure distance in radii.
const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iShadow; // x, z, radius, alpha
uniform mat4 uViewProj;
uniform float uGroundY;
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aCorner;
    vAlpha = iShadow.w;
    vec3 p = vec3(iShadow.x + aCorner.x * iShadow.z, uGroundY, iShadow.y + aCorner.y * iShadow.z);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The outline: the mesh's back faces, each vertex pushed out across the screen along its
// normal by uOutlinePx pixels, in one flat colour.
const std::string kOutlineVs = std::string(kInstancedInputs) + R"(
uniform vec2 uViewport; // pixels
uniform float uOutlinePx;
void main() {
    mat4 m = InstanceModel();
    vec4 world = m * vec4(aPos, 1.0);
    vec3 n = normalize(InstanceNormal(m));
    vec4 clip = uViewProj * world;
    vec4 ahead = uViewProj * vec4(world.xyz + n * 0.01, 1.0);
    vec2 across = ahead.xy / ahead.w - clip.xy / clip.w;
    float len = length(across);
    if (len > 1e-7) clip.xy += across / len * (2.0 * uOutlinePx / uViewport) * clip.w;
    gl_Position = clip;
}
)";

const char* kOutlineFs = R"(#version 300 es
precision mediump float;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() { fragColor = uOutlineColor; }
)";

// The rim scales with the screen height, so it keeps the same share of the picture; DrawOutlines
// never goes below 1.5 pixels, which takes over under a height of 600.
constexpr float kOutlinePxPerHeight = 1.0f / 400.0f; // 2.4 pixels on a 960-pixel-high screen
const Color kOutlineColor{0.09f, 0.07f, 0.16f, 1.0f};

constexpr float kShadowLift = 0.04f; // world units above the ground plane

// Full alpha up to 0.2 of the radius, half at 0.6 and zero from 1.0 on, so the quad's corners
// paint nothing.
const char* kShadowFs = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = vAlpha * (1.0 - smoothstep(0.2, 1.0, d));
    fragColor = vec4(0.08, 0.06, 0.16, a);
}
)";

// World-space box of a local box under a matrix: centre and half extents.
void WorldBox(const Mat4& m, const Vec3& lmin, const Vec3& lmax, Vec3& centre, Vec3& extent) {
    // Taking absolute values of the matrix columns adds up each local axis's largest reach along
    // the world axes, without transforming eight corners. A cube of half size 1 turned 45 degrees
    // about y gets an extent of about 1.41 in x and z, and 1 in y.
    const Vec3 c = (lmin + lmax) * 0.5f;
    const Vec3 e = (lmax - lmin) * 0.5f;
    centre = Vec3(m * Vec4(c, 1.0f));
    const Mat3 a(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    extent = a * e;
}

using Planes = std::array<Vec4, 6>;

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's last row
// plus or minus another row. glm indexes by column first, hence the row helper. The planes are not
// normalised, which is fine for Outside because it tests only the sign.
Planes FrustumPlanes(const Mat4& m) {
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Tests the box corner farthest along each plane's inward normal; if even that one is behind, the
// whole box is. A box near a frustum corner may be kept though it is out of view, but a visible
// one is not dropped.
bool Outside(const Planes& planes, const Vec3& c, const Vec3& e) {
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0) return true;
    }
    return false;
}

// Must compare the same keys that byBatch sorts on, or equal items would not end up side by side.
// Colour is left out because it travels with each instance.
bool SameBatch(const auto& a, const auto& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit;
}

} // namespace

// Build results are not checked here: a failed shader stays invalid, and the drawing methods test
// valid() before using it.
GlScenePass::GlScenePass() {
    meshShader_.Build("mesh", kMeshVs.c_str(), kMeshFs);
    shadowShader_.Build("blob shadow", kShadowVs, kShadowFs);
    outlineShader_.Build("outline", kOutlineVs.c_str(), kOutlineFs);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &shadowBuffer_);
    glGenBuffers(1, &shadowQuad_);
    glGenVertexArrays(1, &shadowVao_);
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records the buffer bound at each pointer call, so attribute 0 stays on the
    // quad and attribute 1 on the shadow buffer. DrawShadows can then refill that buffer without
    // setting the attributes again. The divisor of 1 advances attribute 1 once per blob, not per
    // corner.
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowBuffer_);
    glDeleteBuffers(1, &shadowQuad_);
    glDeleteVertexArrays(1, &shadowVao_);
}

// Rebuilds all four lists from the scene. The light may be null, in which case fixed defaults
// apply.
void GlScenePass::Collect(const RenderScene& scene, const RenderFrame& frame, const DirectionalLight* light) {
    opaque_.clear();
    transparent_.clear();
    outlined_.clear();
    shadows_.clear();
    const Planes planes = FrustumPlanes(frame.viewProjection);
    const float groundY = light ? light->groundHeight : 0.0f;
    const float strength = light ? light->shadowStrength : 0.45f;
    // The lower limit keeps the division by fade below from dividing by zero.
    const float fade = light ? std::max(0.01f, light->shadowFadeHeight) : 6.0f;
    for (const MeshRenderer* r : scene.Renderers()) {
        const Material* material = r->activeMaterial();
        if (!r->mesh || !material || r->mesh->indices().empty()) continue;
        const Mat4& m = r->transform().LocalToWorldMatrix();
        Vec3 centre, extent;
        WorldBox(m, r->mesh->boundsMin(), r->mesh->boundsMax(), centre, extent);
        const bool transparent = material->queue == RenderQueue::Transparent;
        // Done before the frustum test, because an object just out of view can still have its
        // shadow in view.
        if (r->castShadow && !transparent) {
            // Height of the box's underside above the ground. With the defaults of strength 0.45
            // and fade 6, a height of 3 gives an alpha of 0.225 and a height of 6 gives none; an
            // underside below the ground clamps to full strength.
            const float height = centre.y - extent.y - groundY;
            const float alpha = strength * std::clamp(1.0f - height / fade, 0.0f, 1.0f);
            const float radius = std::max(extent.x, extent.z) * 1.15f * r->shadowScale;
            // The second condition amounts to centre.y > groundY, so an object sunk to its middle
            // or deeper casts no blob.
            if (alpha > 0.005f && height > -extent.y)
                shadows_.push_back({{centre.x, centre.z, radius, alpha}});
        }
        if (Outside(planes, centre, extent)) continue;
        Item item{r->mesh->id(),
                  material->texture ? material->texture->id() : 0,
                  material->unlit,
                  glm::dot(centre - frame.cameraPosition, frame.cameraForward),
                  r,
                  {m, material->color}};
        (transparent ? transparent_ : opaque_).push_back(item);
        // An outlined item is in opaque_ as well: the mesh itself is drawn first and the outline
        // pass draws it again.
        if (r->outline && !transparent) outlined_.push_back(item);
    }
    const auto byBatch = [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.unlit < b.unlit;
    };
    std::sort(opaque_.begin(), opaque_.end(), byBatch);
    std::sort(outlined_.begin(), outlined_.end(), byBatch);
    // Blending needs far surfaces first, so depth decides here and only neighbours that happen to
    // match share a call.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

// meshShader_ must be in use, since glUniform calls act on the current program. The values stay in
// that program, so Draw can return to it for the transparent items without setting them again.
void GlScenePass::SetLightUniforms(const RenderFrame& frame, const DirectionalLight* light) {
    const Vec3 dir = light ? light->Direction() : glm::normalize(Vec3(0.4f, -1.0f, 0.6f));
    const Vec3 color = light ? Vec3(light->color) * light->intensity : Vec3(0.85f);
    const Vec3 sky = light ? Vec3(light->skyColor) : Vec3(0.78f, 0.89f, 1.0f);
    const Vec3 ground = light ? Vec3(light->groundColor) : Vec3(0.43f, 0.42f, 0.5f);
    glUniformMatrix4fv(meshShader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(meshShader_.Uniform("uLightDir"), 1, glm::value_ptr(dir));
    glUniform3fv(meshShader_.Uniform("uLightColor"), 1, glm::value_ptr(color));
    glUniform3fv(meshShader_.Uniform("uSky"), 1, glm::value_ptr(sky));
    glUniform3fv(meshShader_.Uniform("uGround"), 1, glm::value_ptr(ground));
    glUniform3fv(meshShader_.Uniform("uCameraPos"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform1i(meshShader_.Uniform("uTex"), 0);
}

// Replaces the buffer's whole contents, so only the latest list uploaded can be drawn from it.
void GlScenePass::Upload(const std::vector<Item>& items) {
    upload_.clear();
    for (const Item& item : items)
        upload_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
}

void GlScenePass::DrawItems(const std::vector<Item>& items, RenderFrame& frame, bool transparent) {
    if (items.empty()) return;
    Upload(items);
    if (transparent) {
        glEnable(GL_BLEND);
        // Colour blends by source alpha, while alpha uses a factor of one so that coverage builds
        // up: 0.5 over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still tested against depth but do not write it, so they cannot
        // hide one another.
        glDepthMask(GL_FALSE);
    }
    DrawBatches(items, frame, meshShader_.Uniform("uUnlit"));
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// The items, already uploaded to the instance buffer in order, in one instanced call per run
// of equal mesh, texture and lighting; `unlitLocation` < 0 when the shader has no such switch.
void GlScenePass::DrawBatches(const std::vector<Item>& items, RenderFrame& frame, int unlitLocation) {
    // Each pass takes the longest run of matching items starting at begin; the first item's
    // renderer supplies the mesh and texture for the whole run.
    for (std::size_t begin = 0; begin < items.size();) {
        std::size_t end = begin + 1;
        while (end < items.size() && SameBatch(items[end], items[begin]))
            ++end;
        const Item& first = items[begin];
        const Material* material = first.renderer->activeMaterial();
        const GlResources::GpuMesh& gpu = frame.resources->Mesh(first.renderer->mesh);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, material->texture ? frame.resources->Texture(*material->texture)
                                                       : frame.resources->White());
        if (unlitLocation >= 0) glUniform1i(unlitLocation, first.unlit ? 1 : 0);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call takes no first-instance argument, so the attribute pointers are moved to
        // the run's first instance instead. Instances are 80 bytes, four matrix columns and a
        // colour: a run starting at item 3 has its base at 240 and its colour, location 7, at 304.
        const std::size_t base = begin * sizeof(Instance);
        for (GLuint loc = 3; loc <= 7; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + (loc - 3) * sizeof(Vec4)));
            glVertexAttribDivisor(loc, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - begin));
        ++frame.stats.drawCalls;
        frame.stats.instances += static_cast<int>(end - begin);
        begin = end;
    }
    glBindVertexArray(0);
}

// Must follow the opaque draw, whose depth hides the enlarged back faces everywhere but at the
// rim. The -1 passed on tells DrawBatches that this shader has no lighting switch.
void GlScenePass::DrawOutlines(RenderFrame& frame) {
    if (outlined_.empty() || !outlineShader_.valid()) return;
    Upload(outlined_);
    outlineShader_.Use();
    glUniformMatrix4fv(outlineShader_.Uniform("uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(frame.viewProjection));
    glUniform2f(outlineShader_.Uniform("uViewport"), static_cast<float>(frame.width),
                static_cast<float>(frame.height));
    glUniform1f(outlineShader_.Uniform("uOutlinePx"),
                std::max(1.5f, static_cast<float>(frame.height) * kOutlinePxPerHeight));
    glUniform4fv(outlineShader_.Uniform("uOutlineColor"), 1, glm::value_ptr(kOutlineColor));
    glCullFace(GL_FRONT); // the back faces, so the mesh itself covers all but the rim
    DrawBatches(outlined_, frame, -1);
    glCullFace(GL_BACK);
}

void GlScenePass::DrawShadows(RenderFrame& frame, const DirectionalLight* light) {
    if (shadows_.empty() || !shadowShader_.valid()) return;
    shadowShader_.Use();
    glUniformMatrix4fv(shadowShader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    // Lifted clear of the ground: at a few hundred units from the camera 1 cm is within the
    // depth buffer's step and the ground would show through in stripes.
    glUniform1f(shadowShader_.Uniform("uGroundY"), (light ? light->groundHeight : 0.0f) + kShadowLift);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(Shadow)), shadows_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // The alpha factors of zero and one leave the target's alpha as it was; only colour is
    // darkened.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Without depth writes, the blobs cannot hide transparent items drawn after them. Culling is
    // off so the flat quads show whatever their winding, and the negative polygon offset pulls
    // them towards the camera, ahead of the ground.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
    ++frame.stats.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws nothing at all, shadows and outlines included, when the mesh shader failed to build.
void GlScenePass::Draw(const RenderScene& scene, RenderFrame& frame) {
    if (!meshShader_.valid()) return;
    const DirectionalLight* light = scene.Light();
    Collect(scene, frame, light);
    // Counts every renderer that gave no item, so those without a mesh, indices or material are
    // included with those out of view. Collect adds at most one item per renderer to these two
    // lists, so the subtraction cannot wrap.
    frame.stats.culled += static_cast<int>(scene.Renderers().size() - opaque_.size() - transparent_.size());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the left-handed view mirrors outward-wound triangles
    meshShader_.Use();
    SetLightUniforms(frame, light);
    DrawItems(opaque_, frame, false);
    DrawOutlines(frame);
    DrawShadows(frame, light);
    // The outline and shadow steps may have left their own program in use.
    meshShader_.Use();
    DrawItems(transparent_, frame, true);
}

} // namespace heft
