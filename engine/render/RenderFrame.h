#pragma once
// What every draw pass of one frame shares: the camera matrices, the light and the counters.

#include "engine/core/Math.h"

namespace heft {

class GlResources;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0; // meshes drawn (after culling)
    int culled = 0;    // meshes skipped as outside the view
    int particles = 0;
};

struct RenderFrame {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraForward{0, 0, 1};
    int width = 1; // pixels of the target
    int height = 1;
    GlResources* resources = nullptr;
    RenderStats stats;
};

// A pass drawn after the 3D scene, in order of registration (the UI canvas).
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void Draw(RenderFrame& frame) = 0;
};

} // namespace heft
