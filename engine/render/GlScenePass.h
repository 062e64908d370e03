#pragma once
// Draws the mesh renderers: opaque ones instanced in groups of equal mesh, texture and
// lighting (per-instance matrix and colour), the outlines of those that ask for one (their
// back faces pushed out along the normals by a few pixels, in one flat dark colour, so only
// a rim round the silhouette survives the depth test), then the blob shadows in one instanced
// call, then transparent ones far to near (neighbours with equal keys still share a call).
// Renderers outside the view frustum are skipped. Needs a current GL context.
//
// Per-frame buffers are members that keep their capacity, so steady frames do not allocate.

#include "engine/render/GlShader.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace heft {

class DirectionalLight;
class Material;
class MeshRenderer;
class RenderScene;

class GlScenePass {
public:
    GlScenePass();
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    void Draw(const RenderScene& scene, RenderFrame& frame);

private:
    struct Instance {
        Mat4 model;
        Color color;
    };
    struct Item {
        std::uint64_t mesh;
        std::uint64_t texture;
        bool unlit;
        float depth; // distance along the view, for the transparent order
        const MeshRenderer* renderer;
        Instance instance;
    };
    struct Shadow {
        Vec4 placeSizeAlpha; // x, z, radius, alpha
    };

    void Collect(const RenderScene& scene, const RenderFrame& frame, const DirectionalLight* light);
    // The items' instances into the instance buffer, in order.
    void Upload(const std::vector<Item>& items);
    void DrawItems(const std::vector<Item>& items, RenderFrame& frame, bool transparent);
    void DrawBatches(const std::vector<Item>& items, RenderFrame& frame, int unlitLocation);
    void DrawOutlines(RenderFrame& frame);
    void DrawShadows(RenderFrame& frame, const DirectionalLight* light);
    void SetLightUniforms(const RenderFrame& frame, const DirectionalLight* light);

    GlShader meshShader_;
    GlShader shadowShader_;
    GlShader outlineShader_;
    unsigned instanceBuffer_ = 0;
    unsigned shadowVao_ = 0;
    unsigned shadowQuad_ = 0;
    unsigned shadowBuffer_ = 0;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Item> outlined_; // opaque items with an outline, sorted like opaque_
    std::vector<Instance> upload_;
    std::vector<Shadow> shadows_;
};

} // namespace heft
