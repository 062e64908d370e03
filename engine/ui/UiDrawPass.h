#pragma once
// Draws every canvas over the 3D scene: the UiSystem's vertex list (built on the CPU) is
// uploaded and drawn in one call with the UI atlas, premultiplied alpha (additive particles
// ride in the same call). Needs a current GL context; app/SystemTable.cpp adds it to the renderer
// when a window exists.

#include "engine/render/GlShader.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiMesh.h"

namespace heft {

class UiSystem;

class UiDrawPass : public RenderOverlay {
public:
    explicit UiDrawPass(UiSystem& ui);
    ~UiDrawPass() override;
    UiDrawPass(const UiDrawPass&) = delete;
    UiDrawPass& operator=(const UiDrawPass&) = delete;

    void Draw(RenderFrame& frame) override;

private:
    UiSystem& ui_;
    GlShader shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    UiMesh mesh_;
};

} // namespace heft
