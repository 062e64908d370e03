/*
 * Draws a frame in a fixed order: clear, scene, particles, overlays. DrawFrame draws into
 * whichever framebuffer is bound, so Render and Screenshot share it and differ only in where they
 * resolve the result. The passes and the GPU resources are made on the first use and kept; a
 * RenderFrame carries the camera's matrices, the resources and the counters through one frame.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlMultisampleTarget.h"
#include "engine/render/GlParticlePass.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderScene.h"

#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

namespace heft {

namespace {
constexpr long long kCollectEveryFrames = 600; // release GPU copies of dropped meshes
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // Releases in the reverse order of use: overlays and passes go before the resources that the
    // frame lends them.
    overlays_.clear();
    multisample_.reset();
    particles_.reset();
    scene_.reset();
    resources_.reset();
}

void GlRenderer::AddOverlay(std::unique_ptr<RenderOverlay> overlay) {
    overlays_.push_back(std::move(overlay));
}

void GlRenderer::EnsurePasses() {
    // resources_ stands for the whole set, so the four must be made together. Their constructors
    // call GL, hence the wait until something is drawn.
    if (resources_) return;
    resources_ = std::make_unique<GlResources>();
    scene_ = std::make_unique<GlScenePass>();
    particles_ = std::make_unique<GlParticlePass>();
    multisample_ = std::make_unique<GlMultisampleTarget>();
}

void GlRenderer::DrawFrame(int width, int height) {
    EnsurePasses();
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.resources = resources_.get();
    const Camera* camera = Camera::main(engine());
    // Without a main camera the frame is still cleared, to a dark grey, and the overlays are still
    // drawn.
    const Color clear = camera ? camera->clearColor : Color(0.1f, 0.1f, 0.12f, 1.0f);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so writes must be on or the old depth would stay.
    glDepthMask(GL_TRUE);
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const Transform& t = camera->transform();
        frame.view = camera->ViewMatrix();
        frame.projection = camera->ProjectionMatrix();
        frame.viewProjection = frame.projection * frame.view;
        frame.cameraPosition = t.Position();
        frame.cameraRight = t.Right();
        frame.cameraUp = t.Up();
        frame.cameraForward = t.Forward();
        if (const auto* scene = engine().GetSystem<RenderScene>()) scene_->Draw(*scene, frame);
        if (const auto* sim = engine().GetSystem<ParticleSimulation>()) particles_->Draw(*sim, frame);
    }
    // Overlays are drawn flat over the scene, in list order, so neither depth nor winding may
    // reject them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (auto& overlay : overlays_)
        overlay->Draw(frame);
    stats_ = frame.stats;
    // The first collection comes at frame 600, about ten seconds in at 60 frames per second.
    // Screenshots count as frames too.
    if (++framesDrawn_ % kCollectEveryFrames == 0) resources_->Collect();
}

void GlRenderer::Render() {
    const Screen& screen = engine().screen;
    EnsurePasses();
    if (multisample_->Begin(screen.width, screen.height)) {
        DrawFrame(screen.width, screen.height);
        multisample_->ResolveTo(0);
        return;
    }
    // Begin may have left another framebuffer bound, so the window's is bound explicitly before
    // drawing straight into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(screen.width, screen.height);
}

bool GlRenderer::Screenshot(const std::string& path) {
    const Screen& screen = engine().screen;
    const int w = screen.width, h = screen.height;
    GlFramebuffer shot;
    const bool ok = shot.Make(w, h, 1, true);
    std::vector<std::uint8_t> pixels;
    if (ok) {
        EnsurePasses();
        if (multisample_->Begin(w, h)) {
            DrawFrame(w, h);
            // ResolveTo leaves the shot's framebuffer bound, which is what glReadPixels below
            // reads from. The multisampled one could not be read directly.
            multisample_->ResolveTo(shot.fbo());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, shot.fbo());
            DrawFrame(w, h);
        }
        pixels.resize(static_cast<std::size_t>(w * h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255; // the frame is opaque whatever alpha the passes left
    } else {
        Log::Error("screenshot {}: cannot make an offscreen framebuffer of {}x{}", path, w, h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // When the framebuffer could not be made, the short circuit skips the write, so no file is
    // written from the empty pixel list.
    return ok && WritePng(path, w, h, pixels, true);
}

void GlRenderer::Dump(nlohmann::json& root) const {
    root["renderStats"] = {
        {"drawCalls", stats_.drawCalls}, {"instances", stats_.instances}, {"particles", stats_.particles}};
}

} // namespace heft
