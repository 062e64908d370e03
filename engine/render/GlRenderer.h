#pragma once
// The render system that needs a GL context: added only when a window exists. Each Render()
// draws the main camera's view (meshes, blob shadows, transparent meshes, particles), then the
// overlays (the UI canvas) on top. Screenshot() draws the same frame into an offscreen
// framebuffer and writes it as a PNG (the automation driver's ScreenCapture).
//
// The 3D view is drawn at the render quality's level (RenderQuality.h) into a GlSceneTarget
// (multisampled, or smaller than the screen) and put onto the frame, or, at full size without
// multisampling, straight onto it; the overlays are always drawn onto the frame at its full
// size, so the UI stays sharp whatever the view costs. A frame with no camera draws the UI alone.
// The passes of the 3D view (their shaders) are made when a view is first drawn.

#include "engine/core/AutomationServices.h"
#include "engine/core/System.h"
#include "engine/render/RenderFrame.h"

#include <memory>
#include <vector>

namespace heft {

class Camera;
class GlParticlePass;
class GlResources;
class GlScenePass;
class GlSceneTarget;
struct QualityLevel;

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
    // The whole frame onto framebuffer `target` (0: the window's), width x height pixels.
    void DrawFrame(int width, int height, unsigned target);
    // The camera's view onto `target`, at the quality's size and samples.
    void DrawView(const Camera& camera, int width, int height, unsigned target, RenderFrame& frame);
    // Clears the bound framebuffer's width x height pixels and draws the view into them.
    void DrawScene(const Camera& camera, int width, int height, RenderFrame& frame);
    const QualityLevel& Quality() const;

    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlScenePass> scene_;
    std::unique_ptr<GlParticlePass> particles_;
    std::unique_ptr<GlSceneTarget> view_;
    std::vector<std::unique_ptr<RenderOverlay>> overlays_;
    RenderStats stats_;
    int viewWidth_ = 0, viewHeight_ = 0, viewSamples_ = 0; // of the last view drawn
    long long framesDrawn_ = 0;
};

} // namespace heft
