#pragma once
// How a surface looks: a colour, an optional texture, lit or unlit, opaque or transparent.
// Renderers point at a shared material; MeshRenderer::material() gives an object its own copy.
//
// Instancing groups draws by mesh, texture, queue and lighting only; the colour travels with
// each instance. So renderers whose materials differ only in colour (a per-object copy with a
// flash, a tinted weight) still share one draw call.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace heft {

enum class RenderQueue {
    Opaque,      // depth-written, drawn first, grouped freely
    Transparent, // alpha blended after opaque objects and shadows, sorted far to near
};

class Material {
public:
    std::string name;
    Color color{1.0f};  // multiplies the texture; alpha is used by the transparent queue
    TexturePtr texture; // may be null (plain colour)
    RenderQueue queue = RenderQueue::Opaque;
    bool unlit = false; // ignores the light: flat colour (effects, markers)
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace heft
