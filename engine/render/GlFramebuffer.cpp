/*
 * Builds a framebuffer from a colour renderbuffer and an optional depth one, checks it with GL and
 * tears it down again on failure. A nonzero fbo_ marks it as made, so Make and Release keep the
 * names and the size in step.
 */
#include "engine/render/GlFramebuffer.h"

#include <GLES3/gl3.h>

namespace heft {

namespace {
void Storage(int samples, GLenum format, int width, int height) {
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}
} // namespace

bool GlFramebuffer::Make(int width, int height, int samples, bool withDepth) {
    // Frees any earlier buffers first, as the names are about to be overwritten and would leak.
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    Storage(samples, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        Storage(samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // The size is stored only on success, so a failed Make leaves 0 x 0.
    width_ = width;
    height_ = height;
    return true;
}

void GlFramebuffer::Release() {
    // GL ignores the name 0 here, so releasing twice, or an object that was never made, does
    // nothing.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

} // namespace heft
