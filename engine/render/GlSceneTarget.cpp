/*
 * Lends the renderer an offscreen framebuffer for the view and carries the result to its
 * destination. Each successful Begin is paired with a ResolveTo, which relies on the size and
 * sample count Begin settled. Buffers are reused while those stay the same, and the way of
 * reaching the window, once learned, is kept even when they change.
 */
#include "engine/render/GlSceneTarget.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace heft {

GlSceneTarget::GlSceneTarget() {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // At least 1, so the clamp in Begin has a valid range.
    mostSamples_ = std::max(1, static_cast<int>(most));
}

bool GlSceneTarget::Begin(int width, int height, int samples) {
    if (width <= 0 || height <= 0) return false;
    samples = std::clamp(samples, 1, mostSamples_);
    // Compares the clamped count: asking for 8 where the limit is 4 stores 4, and the next such
    // call reuses the buffers.
    if (!frame_.made() || frame_.width() != width || frame_.height() != height || samples_ != samples) {
        // The copy has the old size, and ResolveTo checks only that it exists, so it must go with
        // the old frame.
        copy_.Release();
        samples_ = samples;
        if (!frame_.Make(width, height, samples, true)) {
            Log::Error("cannot make a {}-sample target of {}x{}; drawing straight to the frame", samples,
                       width, height);
            // No clamped count equals 0, so the next Begin tries again.
            samples_ = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo());
    return true;
}

void GlSceneTarget::ResolveTo(unsigned target, int targetWidth, int targetHeight) {
    const int w = frame_.width(), h = frame_.height();
    const auto blit = [&](unsigned from, unsigned to, int toWidth, int toHeight) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, w, h, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                          toWidth == w && toHeight == h ? GL_NEAREST : GL_LINEAR);
    };
    if (samples_ <= 1) {
        blit(frame_.fbo(), target, targetWidth, targetHeight); // a plain blit stretches and converts
    } else {
        // Our own framebuffers are RGBA8 as the target is; the window's is tried once.
        bool resolved = false;
        if (target == 0 && resolve_ == Resolve::Untried) {
            // Clears errors left by earlier calls, so the check after the blit judges that blit
            // alone.
            while (glGetError() != GL_NO_ERROR) {
            }
            blit(frame_.fbo(), target, w, h);
            // Refused when the window's colour format differs from ours: go through the copy.
            resolve_ = glGetError() == GL_INVALID_OPERATION ? Resolve::ThroughCopy : Resolve::Direct;
            resolved = resolve_ == Resolve::Direct;
        }
        // Also entered right after a refusal, so the frame that found it out still reaches the
        // window.
        if (target == 0 && resolve_ == Resolve::ThroughCopy) {
            if (copy_.made() || copy_.Make(w, h, 1, false)) {
                blit(frame_.fbo(), copy_.fbo(), w, h);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_.fbo());
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
                glBlitFramebuffer(0, 0, w, h, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
            }
        } else if (!resolved) {
            // Serves our own framebuffers, and the window on later frames once a direct resolve
            // has worked.
            blit(frame_.fbo(), target, w, h);
        }
    }
    // Binds both the read and draw sides again, as the blits had split them.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace heft
