/*
 * Begin binds a multisampled framebuffer, remaking it when the size changes, and ResolveTo blits
 * what was drawn into a plain one. ResolveTo relies on a Begin that returned true, since it takes
 * its size from the frame. The route to the window is chosen on the first resolve there and kept.
 */
#include "engine/render/GlMultisampleTarget.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace heft {

GlMultisampleTarget::GlMultisampleTarget() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(kWantedSamples, static_cast<int>(most));
}

bool GlMultisampleTarget::Begin(int width, int height) {
    if (samples_ < 2 || width <= 0 || height <= 0) return false;
    if (!frame_.made() || frame_.width() != width || frame_.height() != height) {
        // ResolveTo checks only that the copy exists, not its size, so an outdated one must go
        // here.
        copy_.Release();
        if (!frame_.Make(width, height, samples_, true)) {
            Log::Error("cannot make a {}x multisampled target of {}x{}; drawing without", samples_, width,
                       height);
            // Zero samples makes each later Begin return false at once, so the failure is logged
            // once and not every frame.
            samples_ = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo());
    return true;
}

void GlMultisampleTarget::ResolveTo(unsigned target) {
    const int w = frame_.width(), h = frame_.height();
    const auto blit = [&](unsigned from, unsigned to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    // Our own framebuffers are RGBA8 as the target is; the window's is tried once.
    if (target == 0 && resolve_ == Resolve::Untried) {
        // Drains older errors, so that the one read after the blit belongs to the blit.
        while (glGetError() != GL_NO_ERROR) {
        }
        blit(frame_.fbo(), target);
        // Refused when the window's colour format differs from ours: go through the copy.
        resolve_ = glGetError() == GL_INVALID_OPERATION ? Resolve::ThroughCopy : Resolve::Direct;
        if (resolve_ == Resolve::Direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            return;
        }
    }
    if (target == 0 && resolve_ == Resolve::ThroughCopy) {
        // The copy needs no depth, as only colour is blitted.
        if (copy_.made() || copy_.Make(w, h, 1, false)) {
            blit(frame_.fbo(), copy_.fbo());
            blit(copy_.fbo(), target);
        }
    } else {
        blit(frame_.fbo(), target);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace heft
