#pragma once
// An offscreen multisampled colour and depth target (4x, or the most the context has when that
// is fewer) that a frame is drawn into and then resolved into a single-sample framebuffer with
// glBlitFramebuffer. Both are in OpenGL ES 3.0 and WebGL2, so edges are smoothed wherever the
// renderer runs, whether or not the window's own context is multisampled.
//
// A resolve must go to a framebuffer of the same colour format; a window's framebuffer may
// differ (RGB8, RGB565), so when the first direct resolve to the window is refused the target
// resolves into a single-sample RGBA8 copy of its own first and blits that on (a plain blit
// may convert). Other targets are RGBA8 framebuffers of ours (GlFramebuffer).
// Needs a current GL context; the buffers are remade when the size changes.

#include "engine/render/GlFramebuffer.h"

namespace heft {

class GlMultisampleTarget {
public:
    static constexpr int kWantedSamples = 4;

    GlMultisampleTarget();

    // Binds the target for drawing, sized width x height pixels; false (nothing bound) when the
    // context cannot make it.
    bool Begin(int width, int height);
    // Resolves the frame drawn since Begin into framebuffer `target` (0: the window's) and
    // leaves `target` bound.
    void ResolveTo(unsigned target);
    int samples() const { return samples_; }

private:
    GlFramebuffer frame_;
    GlFramebuffer copy_; // single-sample RGBA8, made when a direct resolve is refused
    int samples_ = 0;
    // How a resolve reaches the window: found out once, as asking GL for its error state waits
    // for the GPU (in a browser, a round trip to another process).
    enum class Resolve { Untried, Direct, ThroughCopy };
    Resolve resolve_ = Resolve::Untried;
};

} // namespace heft
