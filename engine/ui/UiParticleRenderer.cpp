/*
 * Turns the particles of the ParticleSystem on the same object into rotated, coloured quads in the
 * canvas mesh. The system's drawnOnCanvas flag is set on enable and cleared on disable. Populate
 * reads the particles without changing them and adds nothing when the system is missing or empty.
 */
#include "engine/ui/UiParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace heft {

void UiParticleRenderer::Awake() {
    system_ = gameObject().GetComponent<ParticleSystem>();
}

void UiParticleRenderer::OnEnable() {
    if (!system_) system_ = gameObject().GetComponent<ParticleSystem>();
    if (system_) system_->drawnOnCanvas = true;
}

void UiParticleRenderer::OnDisable() {
    if (system_) system_->drawnOnCanvas = false;
}

void UiParticleRenderer::Populate(UiMesh& mesh, const UiDrawContext& context) {
    if (!system_ || system_->particles().empty()) return;
    const Sprite* drawn = sprite ? sprite : UiAtlas::Of(engine()).FindSprite("dot");
    const Vec4 uv = drawn ? drawn->uv : Vec4(UiAtlas::WhiteUv(), UiAtlas::WhiteUv());
    const bool local = system_->main.simulationSpace == SimulationSpace::Local;
    // World-space particles are canvas positions; undo the object's own matrix for them.
    const Mat4 toCanvas =
        local ? context.matrix : context.matrix * gameObject().transform.WorldToLocalMatrix();
    UiShape shape;
    shape.additive = system_->blend == ParticleBlend::Additive;
    for (const Particle& p : system_->particles()) {
        const Vec3 at = local ? p.position * scale3D : p.position;
        // Size takes scale3D.x in both spaces, while positions are scaled in local space alone:
        // size 0.5 at scale 100 gives half = 25, a quad 50 units wide.
        const float half = system_->SizeOf(p) * scale3D.x * 0.5f;
        const Color c = DrawColor(context.alpha) * system_->ColorOf(p);
        const float cr = std::cos(p.rotation * Math::kDeg2Rad), sr = std::sin(p.rotation * Math::kDeg2Rad);
        const Vec2 ax(cr * half, sr * half), ay(-sr * half, cr * half);
        const Vec2 o(at);
        const Vec3 corners[4] = {Vec3(o - ax - ay, 0), Vec3(o - ax + ay, 0), Vec3(o + ax + ay, 0),
                                 Vec3(o + ax - ay, 0)};
        // Must follow the corner order, which before rotation is bottom-left, top-left, top-right,
        // bottom-right; uv.y goes to the top edge.
        const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
        mesh.Quad(toCanvas, corners, uvs, c, shape);
    }
}

} // namespace heft
