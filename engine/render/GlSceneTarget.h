#pragma once
// The offscreen colour and depth target the 3D view is drawn into, at the size and the samples
// of the render quality (RenderQuality.h), and then put onto the frame's own target before the
// UI is drawn there at full size: a multisampled view is resolved into it (at the same size:
// OpenGL ES 3.0 and WebGL2 resolve only like to like), a smaller single-sample one stretched
// onto it with linear filtering. Both with glBlitFramebuffer, so edges are smoothed wherever the
// renderer runs, whether or not the window's own context is multisampled (some drivers, Mesa's
// offscreen one, grant it and draw aliased all the same).
//
// A resolve must go to a framebuffer of the same colour format; a window's framebuffer may
// differ (RGB8, RGB565), so when the first direct resolve to the window is refused the target
// resolves into a single-sample RGBA8 copy of its own first and blits that on (a plain blit
// may convert). Other targets are RGBA8 framebuffers of ours (GlFramebuffer).
// Needs a current GL context; the buffers are remade when the size or the samples change.

#include "engine/render/GlFramebuffer.h"

namespace heft {

class GlSceneTarget {
public:
    GlSceneTarget();

    // Binds a target of width x height pixels with `samples` samples (at most what the context
    // has; 1: none); false (nothing bound) when the context cannot make it.
    bool Begin(int width, int height, int samples);
    // Puts the view drawn since Begin onto framebuffer `target` (0: the window's), over its
    // targetWidth x targetHeight pixels, and leaves `target` bound.
    void ResolveTo(unsigned target, int targetWidth, int targetHeight);
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    int samples() const { return samples_; }

private:
    GlFramebuffer frame_;
    GlFramebuffer copy_; // single-sample RGBA8, made when a direct resolve is refused
    int mostSamples_ = 1;
    int samples_ = 0; // of frame_
    // How a resolve reaches the window: found out once, as asking GL for its error state waits
    // for the GPU (in a browser, a round trip to another process).
    enum class Resolve { Untried, Direct, ThroughCopy };
    Resolve resolve_ = Resolve::Untried;
};

} // namespace heft
