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

GlMultisampleTarget::~GlMultisampleTarget() {
    Release();
}

void GlMultisampleTarget::Release() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &copyFbo_);
    glDeleteRenderbuffers(1, &copyColor_);
    fbo_ = color_ = depth_ = copyFbo_ = copyColor_ = 0;
    width_ = height_ = 0;
}

bool GlMultisampleTarget::Begin(int width, int height) {
    if (samples_ < 2 || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("cannot make a {}x multisampled target of {}x{}; drawing without", samples_, width,
                       height);
            Release();
            samples_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

bool GlMultisampleTarget::MakeCopy() {
    if (copyFbo_) return true;
    glGenFramebuffers(1, &copyFbo_);
    glGenRenderbuffers(1, &copyColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, copyColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, copyColor_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlMultisampleTarget::ResolveTo(unsigned target) {
    const auto blit = [&](unsigned from, unsigned to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (!resolveThroughCopy_) {
        while (glGetError() != GL_NO_ERROR) {
        }
        blit(fbo_, target);
        // Refused when the target's colour format differs from ours: go through the copy.
        resolveThroughCopy_ = glGetError() == GL_INVALID_OPERATION;
    }
    if (resolveThroughCopy_ && MakeCopy()) {
        blit(fbo_, copyFbo_);
        blit(copyFbo_, target);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace heft
