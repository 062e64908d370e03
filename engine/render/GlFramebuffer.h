#pragma once
// An offscreen framebuffer of renderbuffers: RGBA8 colour and, when asked, 24-bit depth, with
// one sample or several. What the multisampled target, its single-sample copy and the
// screenshot draw into. Needs a current GL context; released with the object.

namespace heft {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer() { Release(); }
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)makes it width x height pixels with `samples` samples (1: a plain one); false, with
    // nothing made, when the context cannot. Leaves it bound.
    bool Make(int width, int height, int samples, bool withDepth);
    void Release();

    unsigned fbo() const { return fbo_; }
    bool made() const { return fbo_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace heft
