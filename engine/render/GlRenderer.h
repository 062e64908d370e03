#pragma once
// The render system that needs a GL context: added only when a window exists. Each Render()
// draws the main camera's view (meshes, blob shadows, transparent meshes, particles), then the
// overlays (the UI canvas) on top. Screenshot() draws the same frame into an offscreen
// framebuffer and writes it as a PNG (the automation driver's ScreenCapture). Both are drawn
// multisampled into a GlMultisampleTarget and resolved: a window's own multisampling is not
// relied on, as some drivers (Mesa's offscreen one) grant it and draw aliased all the same.

#include "engine/core/AutomationServices.h"
#include "engine/core/System.h"
#include "engine/render/RenderFrame.h"

#include <memory>
#include <vector>

namespace heft {

class GlMultisampleTarget;
class GlParticlePass;
class GlResources;
class GlScenePass;

class GlRenderer : public System, public ScreenCapture {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Drawn after the scene, in the order added.
    void AddOverlay(std::unique_ptr<RenderOverlay> overlay);
    // Counters of the last frame drawn.
    const RenderStats& lastStats() const { return stats_; }

    void Render() override;
    bool Screenshot(const std::string& path) override;
    void Dump(nlohmann::json& root) const override;

private:
    void DrawFrame(int width, int height);
    void EnsurePasses();

    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlScenePass> scene_;
    std::unique_ptr<GlParticlePass> particles_;
    std::unique_ptr<GlMultisampleTarget> multisample_;
    std::vector<std::unique_ptr<RenderOverlay>> overlays_;
    RenderStats stats_;
    long long framesDrawn_ = 0;
};

} // namespace heft
