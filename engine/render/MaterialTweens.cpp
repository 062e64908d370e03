/*
 * Builds colour tweens from a getter and a setter that capture raw pointers, so the target must
 * outlive the tween.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace heft::Tweens {

Tween ColorTo(MeshRenderer& renderer, const Color& end, float duration) {
    MeshRenderer* r = &renderer;
    // Both lambdas ask for material() on each call instead of keeping a reference to one material.
    return To<Vec4>(
               renderer.engine(), [r] { return r->material().color; },
               [r](Vec4 v) { r->material().color = v; }, end, duration, r)
        .SetLink(renderer.gameObject());
}

Tween ColorTo(Engine& engine, Material& material, const Color& end, float duration) {
    Material* m = &material;
    return To<Vec4>(
        engine, [m] { return m->color; }, [m](Vec4 v) { m->color = v; }, end, duration, m);
}

} // namespace heft::Tweens
