#pragma once
// Colour tweens of materials. On a renderer the tween changes that object's own material
// (MeshRenderer::material()), so a flash shows on it alone; it targets the renderer and ends
// with its object. A shared material's tween targets the material and changes every user.

#include "engine/tween/Tweens.h"

namespace heft {

class Material;
class MeshRenderer;

namespace Tweens {

Tween ColorTo(MeshRenderer& renderer, const Color& end, float duration);
// On `engine`'s tween system; the caller keeps the material alive for the tween's life
// (Kill(engine, &material) to stop it).
Tween ColorTo(Engine& engine, Material& material, const Color& end, float duration);

} // namespace Tweens
} // namespace heft
