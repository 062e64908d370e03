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
// The caller keeps the material alive for the tween's life (Kill(&material) to stop it).
Tween ColorTo(Material& material, const Color& end, float duration);

} // namespace Tweens
} // namespace heft
