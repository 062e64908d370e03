/*
 * Draws a frame in two layers, the camera's view and then the overlays, onto whichever framebuffer
 * the caller names. Render and Screenshot both go through DrawFrame, which passes one RenderFrame
 * down through DrawView and DrawScene to the passes and on to the overlays, so they share its GPU
 * resources and add to the same counters. The counters and view size kept at the end are what Dump
 * reports. GL objects are made on first use, so drawing needs a current context.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlParticlePass.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlSceneTarget.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderScene.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr long long kCollectEveryFrames = 600; // release GPU copies of dropped meshes
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // Overlays go first and the shared GPU resources last, the reverse of the order they are
    // declared in. The GL context must still be current here.
    overlays_.clear();
    view_.reset();
    particles_.reset();
    scene_.reset();
    resources_.reset();
}

void GlRenderer::AddOverlay(std::unique_ptr<RenderOverlay> overlay) {
    overlays_.push_back(std::move(overlay));
}

const QualityLevel& GlRenderer::Quality() const {
    const auto* quality = engine().GetSystem<RenderQuality>();
    // An engine without a RenderQuality system draws at level 0.
    return quality ? quality->current() : RenderQuality::Level(0);
}

void GlRenderer::DrawScene(const Camera& camera, int width, int height, RenderFrame& frame) {
    // Both passes are made together, so testing one pointer covers the other.
    if (!scene_) {
        scene_ = std::make_unique<GlScenePass>();
        particles_ = std::make_unique<GlParticlePass>();
    }
    frame.width = width;
    frame.height = height;
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask: if a pass had left depth writes off, the old depth values
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Transform& t = camera.transform();
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix();
    // The view matrix applies first, then the projection, as vectors stand on the right.
    frame.viewProjection = frame.projection * frame.view;
    frame.cameraPosition = t.Position();
    frame.cameraRight = t.Right();
    frame.cameraUp = t.Up();
    frame.cameraForward = t.Forward();
    if (const auto* scene = engine().GetSystem<RenderScene>()) scene_->Draw(*scene, frame);
    if (const auto* sim = engine().GetSystem<ParticleSimulation>()) particles_->Draw(*sim, frame);
}

void GlRenderer::DrawView(const Camera& camera, int width, int height, unsigned target, RenderFrame& frame) {
    const QualityLevel& quality = Quality();
    // A width of 1280 at scale 0.75 gives 960. The lower limit of 1 keeps a tiny frame from
    // rounding to an empty target.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality.scale)));
    if (!view_) view_ = std::make_unique<GlSceneTarget>();
    const bool ownTarget = quality.samples > 1 || w != width || h != height;
    // When the target cannot be made, Begin returns false and the code falls through to drawing at
    // full size straight onto the frame.
    if (ownTarget && view_->Begin(w, h, quality.samples)) {
        DrawScene(camera, w, h, frame);
        view_->ResolveTo(target, width, height);
        // Records what was really drawn, which can differ from the quality level: the samples may
        // have been lowered to the context's limit.
        viewWidth_ = w;
        viewHeight_ = h;
        viewSamples_ = view_->samples();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    DrawScene(camera, width, height, frame);
    viewWidth_ = width;
    viewHeight_ = height;
    viewSamples_ = 1;
}

void GlRenderer::DrawFrame(int width, int height, unsigned target) {
    if (!resources_) resources_ = std::make_unique<GlResources>();
    RenderFrame frame;
    frame.resources = resources_.get();
    if (const Camera* camera = Camera::main(engine())) {
        DrawView(*camera, width, height, target, frame);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Zeros tell a reader of the dump that no view was drawn.
        viewWidth_ = viewHeight_ = viewSamples_ = 0;
    }
    // The overlays at the frame's full size, over the view.
    frame.width = width;
    frame.height = height;
    // The viewport may still be that of a scaled view, since resolving the view does not reset it.
    glViewport(0, 0, width, height);
    // A view drawn straight onto the target leaves its depth there, which could otherwise hide
    // overlay pixels.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (auto& overlay : overlays_)
        overlay->Draw(frame);
    // Copied after the overlays, so draws they count in the frame are included.
    stats_ = frame.stats;
    // The counter is raised before the test, so the first collection comes at frame 600.
    // Screenshots count as frames too.
    if (++framesDrawn_ % kCollectEveryFrames == 0) resources_->Collect();
}

void GlRenderer::Render() {
    const Screen& screen = engine().screen;
    DrawFrame(screen.width, screen.height, 0);
}

bool GlRenderer::Screenshot(const std::string& path) {
    const Screen& screen = engine().screen;
    const int w = screen.width, h = screen.height;
    GlFramebuffer shot;
    // Depth is asked for because the view may be drawn directly into this framebuffer, without a
    // target of its own.
    const bool ok = shot.Make(w, h, 1, true);
    std::vector<std::uint8_t> pixels;
    if (ok) {
        DrawFrame(w, h, shot.fbo());
        // glReadPixels reads the bound framebuffer, and an overlay may have left another one
        // bound.
        glBindFramebuffer(GL_FRAMEBUFFER, shot.fbo());
        pixels.resize(static_cast<std::size_t>(w * h) * 4);
        // Rows are packed without padding, matching the w * h * 4 bytes reserved.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Starts at 3 and steps by 4 to touch only the alpha bytes: 3, 7, 11 and so on.
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255; // the frame is opaque whatever alpha the passes left
    } else {
        Log::Error("screenshot {}: cannot make an offscreen framebuffer of {}x{}", path, w, h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // No file is written when the framebuffer could not be made.
    return ok && WritePng(path, w, h, pixels, true);
}

void GlRenderer::Dump(nlohmann::json& root) const {
    root["renderStats"] = {{"drawCalls", stats_.drawCalls},
                           {"instances", stats_.instances},
                           {"particles", stats_.particles},
                           {"view", {viewWidth_, viewHeight_, viewSamples_}}};
}

} // namespace heft
